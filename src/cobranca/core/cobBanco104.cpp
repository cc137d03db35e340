/*
 * Produces the slip data of a title and routes remittance and return files to the CNAB 240 or CNAB
 * 400 code. A remittance follows the layout already set in the TCobranca, while a return is
 * recognised by the length of its first line, which then sets that layout. Returns given as a list
 * or as a line source take the same path.
 */
#include "cobranca/core/cobBanco104.h"
#include "cobranca/core/cobCaixaCnab240.h"
#include "cobranca/core/cobCaixaCnab400.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobLeiaute.h"
#include "platform/core/Exceptions.h"
#include "cobranca/core/cobTexto.h"

using namespace cob;

QString TCobBanco104::CalcularDigitoNossoNumero(const TCobTitulo &t) const
{
    return DigitoModulo11(Zeros(t.NossoNumero, 17), 9, false);
}

QString TCobBanco104::GetCampoLivreCodigoBarra(const TCobTitulo &t) const
{
    const TCobCedente &cedente = t.Cedente;
    // The groups below are cut at fixed positions up to index 16, so n has to be padded to 17
    // digits first.
    const QString n = Zeros(t.NossoNumero, 17);
    // Either branch gives seven digits: a seven-position code leaves no room for its check digit,
    // a six-digit one is followed by it.
    const QString codigo = cedente.Cedente7posicoes ? Zeros(cedente.CodigoCedente, 7)
                                                    : Zeros(cedente.CodigoCedente, 6) + Zeros(cedente.DigitoCodigoCedente, 1);
    // The nosso número's kind digits (positions 1 and 2) are interleaved with its groups.
    const QString s = codigo + QStringView(n).mid(2, 3) + n[0] + QStringView(n).mid(5, 3) + n[1] + QStringView(n).mid(8, 9);
    // s has 7 + 3 + 1 + 3 + 1 + 9 = 24 digits and its own check digit makes 25. With n =
    // 14000000000012345 the part after the code is 000 1 000 4 000012345.
    return s + DigitoModulo11(s, 9, false);
}

bool TCobBanco104::GerarRemessa(TCobranca &cobranca, QStringList &remessa) const
{
    switch (cobranca.LayoutArquivo) {
    case laCNAB240: return CobRemessaCaixa240(cobranca, remessa);
    case laCNAB400: return CobRemessaCaixa400(cobranca, remessa);
    // Another layout is refused with false and leaves remessa as it was.
    default: return false;
    }
}

bool TCobBanco104::LerRetorno(TCobranca &cobranca, const QStringList &retorno) const
{
    // The adapter keeps a reference to retorno, which is enough because reading ends before this
    // call returns.
    TCobLinhasLista linhas(retorno);
    return LerRetornoLinhas(cobranca, linhas);
}

// The first line tells the layout; the lines come one at a time, so the
// file is never held whole.
bool TCobBanco104::LerRetornoLinhas(TCobranca &cobranca, TCobFonteLinhas &retorno) const
{
    QString primeira = cob::PrimeiraLinhaRetorno(retorno);
    // Measured before the move on the next line, after which primeira no longer holds the line.
    const qsizetype tamanho = primeira.size();
    // Finding the layout used up the first line, so it is handed out again; otherwise the reader
    // would start at the second record.
    TCobLinhasDevolvida linhas(std::move(primeira), retorno);
    if (tamanho == 240) {
        // Set before the reader runs, so that it finds the layout of this file and not one left
        // from earlier use.
        cobranca.LayoutArquivo = laCNAB240;
        return CobRetornoCaixa240(cobranca, linhas);
    }
    if (tamanho == 400) {
        cobranca.LayoutArquivo = laCNAB400;
        return CobRetornoCaixa400(cobranca, linhas);
    }
    // The layout changes even though the call fails: a first line of 239 characters leaves laOutro
    // behind and raises the exception with 239.
    cobranca.LayoutArquivo = laOutro;
    throw Exception(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

namespace {

// Caixa's kind-of-document abbreviations; the kinds it does not name print nothing.
QString especieCaixa(TEspecieDocumento especie)
{
    switch (especie) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    // A kind added to TEspecieDocumento later also ends here and prints blank until it gets a case
    // of its own.
    default: return {};
    }
}

} // namespace

void TCobBanco104::FormatarBoleto(const TCobTitulo &t, QString &agencia, QString &nosso, QString &carteira,
                                  QString &especie, QString &uso) const
{
    const TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    // The code's width follows Cedente7posicoes as in the bar code, but the check digit is printed
    // in both cases.
    agencia = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(t.Cedente.CodigoCedente, t.Cedente.Cedente7posicoes ? 7 : 6) + u'-'
        + t.Cedente.DigitoCodigoCedente;
    nosso = Zeros(t.NossoNumero, 17) + u'-' + t.DigitoNossoNumero();
    carteira = Esquerda(t.Carteira, 2);
    especie = especieCaixa(t.EspecieDocumento);
    uso = UsoBancoAparado(t);
}
