#include "edoc/core/InutilizacaoCTe.h"
#include "edoc/core/RotaDocumento.h"

#include "framework/core/U_RotinasTexto.h"
#include "platform/core/ColumnLimit.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

QString tr(const char *texto)
{
    return QCoreApplication::translate("TF_Inutilizacao_CTe", texto);
}

// The text after the first occurrence of c, the whole text without one.
QString depoisDe(const QString &texto, QChar c)
{
    const int p = texto.indexOf(c);
    return p < 0 ? texto : texto.mid(p + 1);
}

} // namespace

QString VerificaFaixaInutilizacao(const TFaixaInutilizacao &faixa, bool *aviso)
{
    if (aviso)
        *aviso = false;
    if (faixa.numeroInicial.trimmed().isEmpty())
        return tr("O Campo faixa inicial deve ser preenchido!");
    if (faixa.numeroFinal.trimmed().isEmpty())
        return tr("O Campo faixa final deve ser preenchido!");
    if (faixa.serie.trimmed().isEmpty())
        return tr("O Campo Série deve ser preenchido!");
    if (!faixa.temEmitente)
        return tr("O Emitente deve ser preenchido!");
    const QString numeros = VerificaNumerosFaixa(faixa.numeroInicial, faixa.numeroFinal, faixa.digitos, aviso);
    if (!numeros.isEmpty())
        return numeros;
    if (faixa.motivo.size() < 15)
        return tr("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!");
    return {};
}

QString VerificaNumerosFaixa(const QString &inicialTexto, const QString &finalTexto, int digitos, bool *aviso)
{
    if (aviso)
        *aviso = false;
    const std::optional<qlonglong> inicial = NumeroDaFaixa(inicialTexto, digitos);
    const std::optional<qlonglong> final = NumeroDaFaixa(finalTexto, digitos);
    const QString maior = FormatFloat(QStringLiteral("#,##0"), std::pow(10.0, digitos) - 1);
    if (!inicial)
        return tr("O campo faixa inicial deve ser um número inteiro de 1 a %1!").arg(maior);
    if (!final)
        return tr("O campo faixa final deve ser um número inteiro de 1 a %1!").arg(maior);
    if (*final < *inicial) {
        if (aviso)
            *aviso = true;
        return tr("O campo faixa inicial não pode ser maior que o campo faixa final!");
    }
    return {};
}

std::optional<qlonglong> NumeroDaFaixa(const QString &texto, int digitos)
{
    static const QRegularExpression inteiro(QStringLiteral("^0*(\\d*)$"));
    const QRegularExpressionMatch m = inteiro.match(texto.trimmed());
    const QString significativos = m.hasMatch() ? m.captured(1) : QString();
    if (significativos.isEmpty() || significativos.size() > qBound(1, digitos, 18))
        return std::nullopt;
    return significativos.toLongLong();
}

TFaixaInutilizacao FaixaDaLinha(const TDataSet &linha, int digitosDocumento)
{
    const auto numero = [](const TField &f) {
        return f.IsNull() ? QString() : QString::number(f.AsFloat(), 'f', QLocale::FloatingPointShortest);
    };
    const TField &inicial = linha.FieldByName(QStringLiteral("numero_inicial"));
    TFaixaInutilizacao faixa;
    faixa.numeroInicial = numero(inicial);
    faixa.numeroFinal = numero(linha.FieldByName(QStringLiteral("numero_final")));
    faixa.serie = linha.FieldByName(QStringLiteral("serie")).AsString();
    const int coluna = TColumnLimit::OfField(inicial).IntegerDigits();
    faixa.digitos = digitosDocumento > 0 ? qMin(digitosDocumento, coluna) : coluna;
    return faixa;
}

ManagerFields CamposInutilizacao(const QString &ano, const QString &cnpj, const TFaixaInutilizacao &faixa)
{
    ManagerFields campos;
    QString arquivo;
    const ManagerFields todos = {{QStringLiteral("Ano"), ano},
                                 {QStringLiteral("cnpj"), cnpj},
                                 {QStringLiteral("Serie"), faixa.serie},
                                 {QStringLiteral("CTIni"), faixa.numeroInicial},
                                 {QStringLiteral("CTFin"), faixa.numeroFinal},
                                 {QStringLiteral("Justificativa"), faixa.motivo}};
    for (const auto &[nome, valor] : todos) {
        if (valor.isEmpty())
            continue;
        campos.append({nome, valor});
        arquivo += nome + QLatin1Char('=') + valor + QStringLiteral("\r\n");
    }
    campos.append({QStringLiteral("arquivo"), EncodeUrlParam(arquivo)});
    return campos;
}

void ValidaExceptionInutilizacao(const QString &retorno)
{
    if (!InutilizacaoAceita(retorno))
        throw Exception(depoisDe(depoisDe(retorno, QLatin1Char(',')), QLatin1Char(',')));
}

bool InutilizacaoAceita(const QString &retorno)
{
    const QString maiusculo = retorno.toUpper();
    return !retorno.contains(QLatin1String("EXCEPTION")) && !maiusculo.contains(QLatin1String("REJEICAO"))
           && !retorno.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive)
           && maiusculo.contains(QLatin1String("|102|"));
}

TRetornoInutilizacao LerRetornoInutilizacao(const QString &retorno)
{
    QString texto = retorno.trimmed();
    texto.replace(QLatin1Char('|'), QLatin1Char(' '));
    texto.replace(QLatin1Char(';'), QLatin1Char(' '));
    TRetornoInutilizacao r;
    const int p1 = texto.indexOf(QLatin1Char(' '));
    r.protocolo = p1 < 0 ? texto : texto.left(p1);
    const QString resto = p1 < 0 ? QString() : texto.mid(p1 + 1);
    const int p2 = resto.indexOf(QLatin1Char(' '));
    r.mensagem = p2 < 0 ? QString() : resto.mid(p2 + 1);
    return r;
}

bool RecusaInutilizacaoLegivel(const QString &retorno)
{
    if (retorno.contains(QLatin1String("EXCEPTION")))
        return true;
    return numeroDoManager(retorno.section(QLatin1Char('|'), 1, 1));
}

TRetornoInutilizacao InutilizaFaixa(TQuery &faixa, const QString &tabela, const QString &colunaId,
                                    const std::function<QString()> &postar,
                                    const std::function<TRetornoInutilizacao(const QString &)> &ler)
{
    TDatabase &db = faixa.Database();
    TTransaction transacao(db);
    if (faixa.Editing())
        faixa.Post();
    faixa.ApplyUpdates();
    // The range's row stands: the manager may have voided it whatever
    // became of its answer.
    const auto semConfirmacao = [&](const QString &texto) {
        transacao.Commit();
        faixa.CommitUpdates();
        throw Exception(tr("Inutilização sem confirmação do Manager eDoc! A faixa foi gravada sem protocolo; "
                           "consulte o Manager eDoc antes de inutilizá-la novamente.")
                        + QLatin1Char('\r') + texto);
    };
    QString retorno;
    try {
        retorno = postar();
    } catch (const EManagerSemResposta &e) {
        semConfirmacao(e.Message());
    }
    try {
        ValidaExceptionInutilizacao(retorno);
    } catch (const Exception &e) {
        if (!RecusaInutilizacaoLegivel(retorno))
            semConfirmacao(e.Message());
        throw;
    }
    const TRetornoInutilizacao lido = ler(retorno);
    TQuery protocolo(faixa.DatabaseName);
    protocolo.SQL.SetText(QStringLiteral("update %1 set numero_protocolo = :protocolo where %2 = :id").arg(tabela, colunaId));
    protocolo.ParamByName(QStringLiteral("protocolo")).SetAsString(lido.protocolo);
    protocolo.ParamByName(QStringLiteral("id")).SetAsFloat(faixa.FieldByName(colunaId).AsFloat());
    protocolo.ExecSQL();
    transacao.Commit();
    faixa.CommitUpdates();
    return lido;
}
