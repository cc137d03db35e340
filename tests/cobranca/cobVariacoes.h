/*
 * Turns a short text from a test table into changes on a title that is already filled.
 * aplicarVariacao splits the text into pairs and assigns them from left to right, with
 * especiePorNome translating the names of document kinds. One field, YY, changes no title: it sets
 * the clock shared by the whole process, so a test that uses it has to set the clock again
 * afterwards.
 */
#pragma once
// Variations of the standard title for tables of cases: "Campo=valor" pairs
// that the bank and slip tests put on top of it.
#include "cobTituloPadrao.h"
#include "cobranca/core/cobData.h"

#include <QtTest>

// These two are passed as function pointers to CobDefinirRelogio. They fall in different years,
// which is what rules that put the year in a number depend on.
inline QDateTime relogio2026() { return QDateTime(QDate(2026, 6, 1), QTime(10, 0)); }
inline QDateTime relogio2027() { return QDateTime(QDate(2027, 1, 2), QTime(8, 0)); }

// The kind of document by its name ("edRecibo"); fails the test for an unknown one.
inline TEspecieDocumento especiePorNome(const QString &nome)
{
    // The position in this list is cast to the enum, so it must keep the order of
    // TEspecieDocumento, starting at 0: "edCheque" is 2 and "edRecibo" is 27. A kind inserted in
    // the enum but not here would shift the names after it to wrong values.
    static const char *const nomes[] = {
        "edAluguel", "edApoliceSeguro", "edCheque", "edContrato", "edContribuicaoConfederativa", "edCosseguros",
        "edDividaAtivaEstado", "edDividaAtivaMunicipio", "edDividaAtivaUniao", "edDuplicataMercantil",
        "edDuplicataMercantialIndicacao", "edDuplicataRural", "edDuplicataServico", "edDuplicataServicoIndicacao",
        "edFatura", "edLetraCambio", "edMensalidadeEscolar", "edNotaCreditoComercial", "edNotaCreditoExportacao",
        "edNotaCreditoIndustrial", "edNotaCreditoRural", "edNotaDebito", "edNotaPromissoria", "edNotaPromissoriaRural",
        "edNotaSeguro", "edOutros", "edParcelaConsorcio", "edRecibo", "edTriplicataMercantil", "edTriplicataServico",
        "edWarrant"};
    for (int i = 0; i < int(std::size(nomes)); ++i)
        if (nome == QLatin1String(nomes[i]))
            return TEspecieDocumento(i);
    // qFatal ends the process, so no return value is needed after it.
    qFatal("unknown kind of document %s", qPrintable(nome));
}

// Overrides of the standard title as "Campo=valor" pairs separated by
// blanks; "_" in a value stands for a blank ("Uso=_12_" is " 12 ").
inline void aplicarVariacao(TCobTitulo &t, const QString &variacao)
{
    TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    // Empty parts are skipped, so an empty text changes nothing and extra blanks do no harm. When
    // a field appears twice, the last pair wins.
    for (const QString &par : variacao.split(' ', Qt::SkipEmptyParts)) {
        const QString campo = par.section('=', 0, 0);
        // Takes everything after the first "=", so a value may itself contain "=". A pair without
        // a value, such as "NN=", empties the field. An underscore cannot be passed through, since
        // each one becomes a blank.
        const QString valor = par.section('=', 1).replace('_', ' ');
        // Names match exactly, including case. Money is given in cents, so Desc=1200 is 12.00, and
        // dates as yyyy-MM-dd. Number fields take 0 from text that is no number, and TipoSac and
        // TipoAval take the number of the enum value. C7 is set only by "true" in lower case, and
        // YY knows 27, with any other value meaning 2026. An unknown name is recorded as a test
        // failure by QFAIL, which returns from this function, so the pairs after it are not
        // applied.
        if (campo == "Conv") t.Cedente.CodigoConvenio = valor;
        else if (campo == "NN") t.NossoNumero = valor;
        else if (campo == "Corr") conta.BancoCorrespondente = valor;
        else if (campo == "AgCorr") conta.CodigoAgenciaCorrespondente = valor;
        else if (campo == "Reg") t.CobrancaRegistrada = valor.toInt();
        else if (campo == "DConta") conta.DigitoConta = valor;
        else if (campo == "Ced") t.Cedente.CodigoCedente = valor;
        else if (campo == "DCed") t.Cedente.DigitoCodigoCedente = valor;
        else if (campo == "Parc") t.Parcela = valor;
        else if (campo == "C7") t.Cedente.Cedente7posicoes = valor == "true";
        else if (campo == "Ag") conta.CodigoAgencia = valor;
        else if (campo == "Conta") conta.NumeroConta = valor;
        else if (campo == "Cart") t.Carteira = valor;
        else if (campo == "Imp") conta.ImprimirDigitoBoleto = valor.toInt();
        else if (campo == "Uso") conta.UsoBanco = valor;
        else if (campo == "Regra") conta.NossoNumeroRegraPadrao = valor.toInt();
        else if (campo == "TipoConta") conta.TipoConta = valor;
        else if (campo == "Esp") t.EspecieDocumento = especiePorNome(valor);
        else if (campo == "YY") CobDefinirRelogio(valor == "27" ? relogio2027 : relogio2026);
        // Fields only the printed slip reads.
        else if (campo == "Linha") t.Cedente.LinhaDigitavelRecibPagador = valor;
        else if (campo == "Resp") conta.BoletoResponsabilidade = valor;
        else if (campo == "CIP") conta.CIP = valor;
        else if (campo == "EndCed") t.Cedente.EnderecoCedente = valor;
        else if (campo == "CNPJCed") t.Cedente.NumeroCPFCGC = valor;
        else if (campo == "Padrao") t.GeraObsevacaoPadraoVariaveis = valor.toInt();
        else if (campo == "Desc") t.ValorDesconto = Currency::FromCents(valor.toLongLong());
        else if (campo == "DataDesc") t.DataDesconto = QDateTime(QDate::fromString(valor, "yyyy-MM-dd"), QTime(0, 0));
        else if (campo == "Abat") t.ValorAbatimento = Currency::FromCents(valor.toLongLong());
        else if (campo == "Juros") t.ValorMoraJuros = Currency::FromCents(valor.toLongLong());
        else if (campo == "Protesto") t.DataProtesto = QDateTime(QDate::fromString(valor, "yyyy-MM-dd"), QTime(0, 0));
        else if (campo == "DescAbat") t.DescontoAbatimento = Currency::FromCents(valor.toLongLong());
        else if (campo == "Cobrado") t.ValorCobrado = Currency::FromCents(valor.toLongLong());
        else if (campo == "Creditos") t.ValorOutrosCreditos = Currency::FromCents(valor.toLongLong());
        else if (campo == "Aceite") t.AceiteDocumento = valor == "S" ? adSim : adNao;
        else if (campo == "Local") t.LocalPagamento = valor;
        else if (campo == "TipoSac") t.Sacado.TipoInscricao = TTipoInscricao(valor.toInt());
        else if (campo == "DocSac") t.Sacado.NumeroCPFCGC = valor;
        else if (campo == "Avalista") t.SacadoAvalista.Nome = valor;
        else if (campo == "TipoAval") t.SacadoAvalista.TipoInscricao = TTipoInscricao(valor.toInt());
        else if (campo == "DocAval") t.SacadoAvalista.NumeroCPFCGC = valor;
        else if (campo == "Entrega") t.ImprimeComprovanteEntrega = valor == "S" ? aSim : aNao;
        else if (campo == "Ficha") t.ImprimeFichaRegistro = valor == "S" ? tSim : tNao;
        else QFAIL(qPrintable("unknown field " + campo));
    }
}
