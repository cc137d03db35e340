#pragma once
// Small helpers the console's operation units share: the warning box and a
// field of a selection as the messages show it.
#include "edoc/core/ParametrosEdoc.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TField.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ConsoleCampos {

inline void aviso(const QString &texto)
{
    MessageDlg(texto, TMsgDlgType::mtWarning, mbOK);
}

inline QString texto(TDataSet &q, const char *campo)
{
    return q.FieldByName(QString::fromLatin1(campo)).AsString();
}

// A whole number as the manager and the messages show it; empty when null.
inline QString inteiro(TDataSet &q, const char *campo)
{
    const TField &f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : QString::number(f.AsLargeInt());
}

// The numbers (campo) of every row of a selection, in its order, for the
// question that names what an operation acts on; the selection is left on
// its first row.
inline QStringList numerosDaSelecao(TDataSet &selecao, const char *campo)
{
    QStringList numeros;
    if (!selecao.Active())
        return numeros;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        numeros << inteiro(selecao, campo);
    selecao.First();
    return numeros;
}

// A refusal of one document of an operation, naming it with its status as
// descricao describes the row's (an empty one leaves the number alone); a
// document not found is named by its id.
inline QString recusaDoDocumento(const QString &recusa, const QString &rotulo, TDataSet &documento,
                                 const char *campoNumero, qlonglong id,
                                 const std::function<QString(TDataSet &)> &descricao)
{
    if (!documento.Active() || documento.IsEmpty())
        return TextoComDocumentos(recusa, rotulo, {QString::number(id)});
    const QString situacao = descricao(documento);
    const QString numero = inteiro(documento, campoNumero);
    return TextoComDocumentos(recusa, rotulo,
                              {situacao.isEmpty() ? numero : numero + QStringLiteral(" (") + situacao + QLatin1Char(')')});
}

// The same, the status (campoSituacao) described by the first 100
// characters of kaldo_nfe.descricao_situacao, read from the database.
inline QString recusaDoDocumento(const QString &recusa, const QString &rotulo, TDataSet &documento,
                                 const char *campoNumero, const char *campoSituacao, qlonglong id)
{
    return recusaDoDocumento(recusa, rotulo, documento, campoNumero, id, [campoSituacao](TDataSet &d) {
        return descricaoSituacao(texto(d, campoSituacao));
    });
}

// The question of an operation with the documents of the selection it acts
// on (rotulo: their kind), asked with Yes and No; true for Yes.
inline bool confirmaComDocumentos(const QString &pergunta, const QString &rotulo, TDataSet &selecao,
                                  const char *campoNumero)
{
    return MessageDlg(TextoComDocumentos(pergunta, rotulo, numerosDaSelecao(selecao, campoNumero)),
                      TMsgDlgType::mtConfirmation, mbYes | mbNo)
           == mrYes;
}

// The NUMERO_DOCUMENTO of the rows from the current one whose SITUACAO
// fails the test, joined with ","; total counts the rows seen. The
// selection is left on its first row.
inline QString numerosForaDaSituacao(TDataSet &selecao, const std::function<bool(const QString &)> &permitida,
                                     int &total)
{
    QStringList numeros;
    total = 0;
    if (selecao.Active()) {
        for (; !selecao.Eof(); selecao.Next()) {
            ++total;
            if (!permitida(texto(selecao, "SITUACAO").trimmed()))
                numeros << inteiro(selecao, "NUMERO_DOCUMENTO");
        }
        selecao.First();
    }
    return numeros.join(QLatin1Char(','));
}

// Only documents whose SITUACAO begins with A or C may go on: the others
// are named (inicio + numbers + fim), an empty selection gets vazia, each a
// warning and a silent abort.
inline void exigirAutorizadasOuCanceladas(TDataSet &selecao, const QString &inicio, const QString &fim,
                                          const QString &vazia)
{
    int total = 0;
    const QString lista = numerosForaDaSituacao(
        selecao, [](const QString &s) { return s.startsWith(QLatin1Char('A')) || s.startsWith(QLatin1Char('C')); },
        total);
    if (!lista.isEmpty()) {
        aviso(inicio + lista + fim);
        Abort();
    }
    if (total == 0) {
        aviso(vazia);
        Abort();
    }
}

// A column of a settings or selection query's current row: 0 or empty
// while the query is closed or empty, or the column is missing or null.
inline int inteiroDe(const TDataSet &q, const char *campo)
{
    const TField *f = q.Active() && !q.IsEmpty() ? q.FindField(QLatin1String(campo)) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

inline QString textoDe(const TDataSet &q, const char *campo)
{
    const TField *f = q.Active() && !q.IsEmpty() ? q.FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsString() : QString();
}

} // namespace ConsoleCampos
