#pragma once
// The invoices of NFeFixtura as the console's cancellation, e-mail and
// export see them: authorised copies known to the fake manager, a cattle
// purchase order that hands several of them over at once, the orders of a
// load list billed with a bar-code reader, and the console run modally
// through the dialog service with the follow-ups recorded.
#include "NFeFixtura.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/core/SeguimentosNFe.h"
#include "platform/cxGridDBTableView.h"
#include "support/ConsoleEdoc.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEventos.h"
#include "support/ScriptedDialogs.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

namespace NFeCancelamentoFixtura {

using namespace NFeFixtura;

inline const QString kJustificativa = QStringLiteral("Pedido cancelado pelo cliente");
inline const QString kCnpjEmpresa = QStringLiteral("12345678000195");

using Console = ConsoleEdoc;

// Records the follow-ups the operations call, in order.
class GravadorSeguimentos : public SeguimentosNFe
{
public:
    QStringList chamadas;
    void revalidarPreAutorizacaoSupplierPay(TF_eDoc &, TQuery &) override {}
    void consultarVendasCartao(TF_eDoc &, TQuery &) override {}
    void enviarFaturamentoSupplierPay(TF_eDoc &, TQuery &) override {}
    void solicitarBoletosSupplierPay(TF_eDoc &, TQuery &) override {}
    void capturarVendasCartao(TF_eDoc &, TQuery &) override {}
    void cancelarFaturamentoSupplierPay(TF_eDoc &, qlonglong id) override
    {
        chamadas << QStringLiteral("cancelarFaturamento:%1").arg(id);
    }
    void gerenciarBoletosNotas(TF_eDoc &, TQuery &selecao, int operacao) override
    {
        chamadas << QStringLiteral("boletos:%1:%2").arg(operacao).arg(selecao.RecordCount());
    }
    void enviarXMLViagemMonitoramento(TF_eDoc &, TQuery &) override {}
    void enviarXMLSafeTrace(TF_eDoc &, TQuery &) override {}
    void integrarMonitoramentoViagem(TF_eDoc &, TQuery &) override {}
    void cancelarIntegracaoViagem(TF_eDoc &) override { chamadas << QStringLiteral("cancelarViagem"); }
};

// The names of a request's fields in the order sent, and one field's value.
inline QStringList nomes(const QList<QPair<QString, QString>> &campos)
{
    QStringList n;
    for (const auto &[nome, valor] : campos)
        n << nome;
    return n;
}

inline QString valor(const QList<QPair<QString, QString>> &campos, const QString &nome)
{
    for (const auto &[n, v] : campos) {
        if (n == nome)
            return v;
    }
    return {};
}

// The colour of the first log line holding the text; invalid when none does.
inline QColor corNoLog(const QTextEdit &log, const QString &texto)
{
    for (QTextBlock b = log.document()->begin(); b.isValid(); b = b.next()) {
        if (b.text() == texto || (!texto.isEmpty() && b.text().contains(texto)))
            return b.begin().fragment().charFormat().foreground().color();
    }
    return {};
}

struct Ambiente
{
    std::unique_ptr<DbFixture> db = banco();
    FakeManager manager;
    FakeManagerEventos eventos{manager};
    ScriptedDialogs dialogs;
    GravadorSeguimentos seguimentos;
    SeguimentosNFe *seguimentosAnteriores = nullptr;

    Ambiente()
    {
        notaCompleta(*db);
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1';"
                                "update kaldo_ven.parametros set utiliza_nfe = 1 where codigo_empresa = 1;"
                                "update kaldo_fis.empresa set cidade = 'JOINVILLE' where codigo_empresa = 1")
                     .arg(manager.port()));
        seguimentosAnteriores = SeguimentosNFe::Install(&seguimentos);
    }
    ~Ambiente() { SeguimentosNFe::Install(seguimentosAnteriores); }

    // An authorised copy of the full invoice under its own number, key and
    // outgoing note (77000 + id), known to the manager as AUTORIZADA.
    qlonglong autorizada(qlonglong id, qlonglong numero, const QString &extra = {})
    {
        copiaNota(*db, id, numero,
                  QStringLiteral("situacao = 'A', numero_protocolo = '14226000%1', nome_dest = 'Comercial Paraná Ltda'")
                      .arg(id));
        if (!extra.isEmpty())
            db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set %1 where id_nota_fiscal = %2").arg(extra).arg(id));
        FakeManager::Documento doc;
        doc.chave = chaveNota(numero);
        doc.situacao = QStringLiteral("AUTORIZADA");
        doc.cstat = QStringLiteral("100");
        doc.motivo = QStringLiteral("Autorizado o uso da NF-e");
        doc.numero = QString::number(numero);
        doc.serie = QStringLiteral("1");
        doc.protocolo = QStringLiteral("14226000%1").arg(id);
        doc.dtAutorizacao = QStringLiteral("05/11/2026 10:31:00");
        doc.xml = QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\"/></NFe></nfeProc>").arg(doc.chave);
        manager.store(doc);
        return id;
    }

    // The outgoing note of invoice id on order pedido (load list 800).
    void notaDoPedido(qlonglong id, qlonglong pedido)
    {
        db->exec(QStringLiteral("insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido,"
                                " sequencial_nota_saida) values (%1, 800, %2, 77000 + %1)")
                     .arg(id)
                     .arg(pedido));
    }

    QVariant coluna(qlonglong id, const QString &nome) { return NFeFixtura::coluna(*db, id, nome); }
    QString situacao(qlonglong id) { return coluna(id, QStringLiteral("situacao")).toString(); }

    // The arguments cancelar_nfe recorded for the invoice, one line per call.
    QStringList chamadasCancelamento(qlonglong id)
    {
        return db->column(QStringLiteral("select argumentos from kaldo_nfe_pkg_nota_fiscal.chamada where rotina = 'cancelar_nfe'"
                                         " and id_nota_fiscal = %1 order by 1")
                              .arg(id));
    }
    bool canceladaNoBanco(qlonglong id)
    {
        return db->scalar(QStringLiteral("select count(*) from kaldo_nfe_pkg_nota_fiscal.nota_cancelada"
                                         " where id_nota_fiscal = %1")
                              .arg(id))
                   .toInt()
               == 1;
    }

    // Every message box shown, in order.
    QStringList mensagens() const
    {
        QStringList textos;
        for (const ScriptedDialogs::Shown &s : dialogs.shown()) {
            if (s.kind == ScriptedDialogs::Kind::Message)
                textos << s.text;
        }
        return textos;
    }

    // The message boxes shown, without the cancellation's question (which
    // names the notes after its first line).
    QStringList avisos() const
    {
        QStringList textos;
        for (const ScriptedDialogs::Shown &s : dialogs.shown()) {
            if (s.kind == ScriptedDialogs::Kind::Message && !s.text.startsWith(QLatin1String("Deseja realmente Cancelar esta(s) NFe(s)?")))
                textos << s.text;
        }
        return textos;
    }

    QList<FakePeer::Request> pedidos(const QString &rota)
    {
        return manager.peer().requests(QStringLiteral("/ManagerAPIWeb/") + rota);
    }

    // Runs gerenciarNFe on a new console; passos act inside the modal run.
    void naAbaNFe(qlonglong id, const std::function<void(TF_eDoc &)> &passos)
    {
        Console c;
        dialogs.answerModal([&](QWidget &w) {
            passos(static_cast<TF_eDoc &>(w));
            return int(mrOk);
        });
        c->gerenciarNFe(int(id));
    }

    // Cattle purchase order 90 whose closed settlement holds the invoices
    // (entry notes by their sequencial_nota); the console opens on it with
    // those invoices ticked.
    void naOrdemCompra(const QList<qlonglong> &ids, const std::function<void(TF_eDoc &)> &passos)
    {
        db->exec(QStringLiteral("insert into kaldo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) values (1, 90, 1)"));
        for (qlonglong id : ids)
            db->exec(QStringLiteral("insert into kaldo_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo)"
                                    " values (1, 77000 + %1, 'F')")
                         .arg(id));
        Console c;
        dialogs.answerModal([&](QWidget &w) {
            auto &console = static_cast<TF_eDoc &>(w);
            TQuery &lista = console.Q_OrdemCompra;
            for (lista.First(); !lista.Eof(); lista.Next()) {
                lista.Edit();
                lista.FieldByName(QStringLiteral("SEL")).SetValue(
                    ids.contains(lista.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt()) ? 1 : 0);
                lista.Post();
            }
            passos(console);
            return int(mrOk);
        });
        c->gerenciarOrdemCompra(90);
    }

    // The question, then the dialog with a justification and "&OK"; antes
    // acts on the dialog first.
    void cancelarComDialogo(const QString &justificativa = kJustificativa,
                            const std::function<void(TF_eDocCancelamento &)> &antes = {})
    {
        dialogs.answerMessage(mrYes);
        dialogs.answerModal([justificativa, antes](QWidget &w) {
            auto &d = static_cast<TF_eDocCancelamento &>(w);
            if (antes)
                antes(d);
            d.MemoJustificativaCancelamento->setPlainText(justificativa);
            d.SpeedButton3->click();
            return int(mrOk);
        });
    }
};

} // namespace NFeCancelamentoFixtura
