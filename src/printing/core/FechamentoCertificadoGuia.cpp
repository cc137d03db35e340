/*
 * Turns the data of a shipment into the positioned texts that close a certificate or guide. A
 * static table gives each item a place per column of forms; on first use it is unfolded into one
 * list of places per column, which stays fixed from then on. EscritasFechamento picks the list
 * from the layout and the calculation setting, drops the places whose condition fails, and builds
 * text and font for the rest in table order. Two small helpers keep state outside that path: a
 * replaceable clock that supplies today's date, and a several-consignees decision that is taken
 * once and then kept.
 */
#include "printing/core/FechamentoCertificadoGuia.h"

#include "platform/core/FormatSettings.h"
#include "framework/core/U_RotinasTexto.h"

#include <array>

namespace {

using I = ItemFechamento;
using C = CondicaoDados;

// One place of the form: line 0 is "not written".
struct Celula
{
    int linha = 0;
    int coluna = 0;
};

// Columns of the table: the two sets of the certificate, the KepLunde
// layouts (certificate and guide share it), the two sets of the Mervix guide,
// the two sets of the Mervix Cassilândia guide and the Calventra guide.
enum Coluna { C1, C2, K, M1, M2, MC1, MC2, CV, NColunas };

// One item with its condition and its place in each column. The condition holds for the whole row,
// so an exception for a single column has to be made in MontaLugares.
struct Linha
{
    ItemFechamento item;
    CondicaoDados condicao;
    // Indexed by Coluna: the cells of a table row must follow the order of that enum, and a new
    // column needs a cell in every row, or its items are silently left out.
    std::array<Celula, NColunas> celulas;
};

// Where two texts of a set share a place (the KepLunde S.I.F. and company name,
// the Mervix Cassilândia second set's weight and quantity) both are written,
// the later one last.
const Linha Tabela[] = {
    {I::Notas, C::Sempre, {{{23, 24}, {23, 32}, {38, 25}, {23, 25}, {23, 32}, {24, 25}, {24, 25}, {24, 25}}}},
    {I::Serie, C::Sempre, {{{23, 44}, {23, 60}, {38, 83}, {23, 55}, {23, 60}, {24, 55}, {24, 28}, {24, 55}}}},
    {I::Peso, C::Sempre, {{{23, 66}, {23, 76}, {}, {23, 71}, {23, 76}, {24, 71}, {24, 92}, {24, 71}}}},
    {I::Quantidade, C::Sempre, {{{23, 87}, {23, 97}, {}, {23, 92}, {23, 97}, {24, 92}, {24, 92}, {24, 89}}}},
    {I::Graus, C::Sempre, {{{23, 103}, {23, 113}, {38, 135}, {23, 107}, {23, 113}, {24, 107}, {24, 107}, {24, 107}}}},
    {I::PontoEmbarque, C::Sempre, {{{26, 31}, {}, {41, 34}, {24, 31}, {}, {26, 26}, {}, {27, 28}}}},
    {I::Remetente, C::Sempre, {{{26, 95}, {}, {41, 101}, {24, 95}, {}, {26, 87}, {}, {27, 88}}}},
    {I::Embarcador, C::Sempre, {{{28, 97}, {}, {43, 100}, {26, 97}, {}, {28, 87}, {}, {29, 90}}}},
    {I::Origem, C::Sempre, {{{}, {}, {43, 41}, {26, 41}, {}, {28, 27}, {}, {29, 36}}}},
    {I::CidadeEmpresa, C::ComDados, {{{26, 37}, {26, 37}, {}, {26, 37}, {26, 37}, {28, 37}, {28, 37}, {29, 37}}}},
    {I::NomeEmpresa, C::ComDados, {{{26, 103}, {26, 103}, {}, {26, 103}, {26, 103}, {}, {}, {29, 103}}}},
    {I::TextoPlanta, C::Sempre, {{{27, 25}, {27, 33}, {}, {25, 28}, {27, 33}, {27, 26}, {27, 26}, {28, 26}}}},
    {I::ConsignatarioDiversos, C::Sempre,
     {{{27, 89}, {27, 103}, {42, 103}, {25, 98}, {27, 103}, {27, 90}, {27, 90}, {28, 90}}}},
    {I::Consignatario, C::Sempre, {{{27, 99}, {26, 95}, {42, 103}, {25, 98}, {27, 103}, {27, 87}, {27, 87}, {28, 90}}}},
    {I::TextoSIF, C::ComDados, {{{28, 47}, {28, 47}, {43, 41}, {28, 47}, {28, 47}, {}, {}, {29, 47}}}},
    {I::NomeEmpresaNovamente, C::ComDados,
     {{{28, 103}, {28, 103}, {43, 41}, {28, 103}, {28, 103}, {28, 103}, {28, 103}, {29, 103}}}},
    {I::Transporte, C::SemDados, {{{29, 28}, {29, 35}, {44, 33}, {27, 30}, {28, 35}, {29, 26}, {29, 26}, {30, 27}}}},
    {I::TransporteComDados, C::ComDados,
     {{{29, 39}, {29, 39}, {44, 33}, {29, 39}, {29, 39}, {29, 26}, {29, 26}, {30, 39}}}},
    {I::DestinoDiversos, C::Sempre, {{{29, 96}, {29, 96}, {44, 98}, {27, 92}, {27, 92}, {29, 87}, {29, 87}, {30, 87}}}},
    {I::Destino, C::Sempre, {{{29, 92}, {29, 96}, {44, 98}, {27, 92}, {29, 96}, {29, 87}, {29, 87}, {30, 87}}}},
    {I::HoraLacre, C::Sempre, {{{30, 38}, {30, 47}, {45, 48}, {28, 40}, {30, 47}, {30, 30}, {30, 50}, {31, 38}}}},
    {I::NumeroLacre, C::Sempre, {{{30, 89}, {30, 100}, {46, 30}, {28, 96}, {30, 100}, {30, 87}, {30, 87}, {31, 89}}}},
    {I::Vias, C::Sempre, {{{31, 79}, {31, 87}, {47, 99}, {29, 80}, {31, 87}, {31, 56}, {31, 60}, {32, 78}}}},
    {I::Local, C::Sempre, {{{}, {}, {51, 68}, {32, 25}, {}, {34, 23}, {}, {35, 28}}}},
    {I::Dia, C::Sempre, {{{34, 87}, {34, 94}, {51, 114}, {32, 77}, {34, 94}, {34, 70}, {34, 75}, {35, 73}}}},
    {I::Mes, C::Sempre, {{{34, 97}, {34, 106}, {51, 125}, {32, 95}, {34, 106}, {34, 93}, {34, 95}, {35, 96}}}},
    {I::Ano, C::Sempre, {{{34, 122}, {34, 135}, {51, 151}, {32, 126}, {34, 135}, {34, 117}, {34, 120}, {35, 121}}}},
};

// True for the certificate columns C1 and C2 as well as the four guide columns; only K and CV are
// outside.
bool EhMervix(Coluna c)
{
    return c == C1 || c == C2 || c == M1 || c == M2 || c == MC1 || c == MC2;
}

// The fixed texts of each form.
QString TextoFixo(ItemFechamento item, Coluna c)
{
    if (item == I::TextoPlanta) {
        if (c == CV)
            return QStringLiteral("CALVENTRA - S.I.F.: 5184");
        // K gets an empty text here, which is not written because its TextoPlanta cell is empty.
        return EhMervix(c) ? QStringLiteral("MERVIX") : QString();
    }
    if (item == I::TextoSIF) {
        if (c == C1 || c == C2 || c == M1 || c == M2)
            return QStringLiteral("S.I.F. 4963");
        if (c == K)
            return QStringLiteral("S.I.F. 8215");
        if (c == CV)
            return QStringLiteral("S.I.F. 5184");
    }
    return {};
}

// Unfolds one column of the table, keeping row order, since later texts may land on the same place
// as earlier ones. Fixed texts are resolved here, so they do not depend on the shipment.
QList<LugarFechamento> MontaLugares(Coluna c)
{
    QList<LugarFechamento> lugares;
    for (const Linha &l : Tabela) {
        const Celula &cel = l.celulas[c];
        if (cel.linha == 0)
            continue;
        CondicaoDados cond = l.condicao;
        if (l.item == I::Origem && c == K)
            cond = C::SemDados;
        lugares.append({l.item, cel.linha, cel.coluna, cond, TextoFixo(l.item, c)});
    }
    return lugares;
}

// primeiro matters only for the three layouts that LayoutTemDoisConjuntos names; the two must be
// changed together. The last layout leaves the switch and takes CV.
Coluna ColunaDe(LayoutFechamento layout, bool primeiro)
{
    switch (layout) {
    case LayoutFechamento::CertificadoSanitario:
        return primeiro ? C1 : C2;
    case LayoutFechamento::CertificadoSanitarioKepLunde:
    case LayoutFechamento::GuiaTransitoKepLunde:
        return K;
    case LayoutFechamento::GuiaTransitoMervix:
        return primeiro ? M1 : M2;
    case LayoutFechamento::GuiaTransitoMervixCassilandia:
        return primeiro ? MC1 : MC2;
    case LayoutFechamento::GuiaTransitoCalventra:
        break;
    }
    return CV;
}

// Holds the replacement clock; an empty function means the system date is used.
std::function<QDate()> &Relogio()
{
    static std::function<QDate()> r;
    return r;
}

QDate Hoje()
{
    return Relogio() ? Relogio()() : QDate::currentDate();
}

}  // namespace

bool LayoutTemDoisConjuntos(LayoutFechamento layout)
{
    return layout == LayoutFechamento::CertificadoSanitario || layout == LayoutFechamento::GuiaTransitoMervix ||
           layout == LayoutFechamento::GuiaTransitoMervixCassilandia;
}

const QList<LugarFechamento> &LugaresFechamento(LayoutFechamento layout, bool primeiroConjunto)
{
    // All eight columns are built on the first call and kept for the life of the program, so the
    // returned reference stays valid and callers may hold it.
    static const std::array<QList<LugarFechamento>, NColunas> todos = [] {
        std::array<QList<LugarFechamento>, NColunas> a;
        for (int c = 0; c < NColunas; ++c)
            a[c] = MontaLugares(static_cast<Coluna>(c));
        return a;
    }();
    return todos[ColunaDe(layout, primeiroConjunto)];
}

QList<EscritaFechamento> EscritasFechamento(LayoutFechamento layout, const DadosFechamento &d)
{
    // The comparison is exact: any other setting, an empty one included, selects the second set.
    // Likewise only the value 1 counts as "with data" below, so 2 behaves like 0.
    const bool primeiro = d.calculoFaturamento == QLatin1String("METODO_C");
    const bool comDados = d.imprimeDadosCertificado == 1;
    const bool cassilandia = layout == LayoutFechamento::GuiaTransitoMervixCassilandia;
    const bool calventra = layout == LayoutFechamento::GuiaTransitoCalventra;
    // Only the CV form is dated with the issue date of the note; the others take today's. The date
    // is read once, so day, month and year agree even if midnight passes during the loop.
    const QDate data = calventra ? d.dataEmissao : Hoje();
    const QString diversos = QStringLiteral("DIVERSOS");
    // Limits the shipper and company names to 35 characters on this one layout; elsewhere they go
    // out whole.
    auto corta = [cassilandia](const QString &t) { return cassilandia ? t.left(35) : t; };

    QList<EscritaFechamento> escritas;
    for (const LugarFechamento &l : LugaresFechamento(layout, primeiro)) {
        if ((l.condicao == C::ComDados && !comDados) || (l.condicao == C::SemDados && comDados))
            continue;
        FonteFechamento fonte = FonteFechamento::Comp17;
        QString texto;
        switch (l.item) {
        case I::Notas: texto = d.notas; break;
        case I::Serie: texto = d.serie; break;
        case I::Peso: texto = AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), d.totalPeso), 15); break;
        case I::Quantidade:
            texto = AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), d.totalQuantidade), 10);
            break;
        case I::Graus: texto = d.grau1 + QLatin1Char(' ') + d.grau2; break;
        case I::PontoEmbarque: texto = d.pontoEmbarque; break;
        case I::Remetente: texto = d.remetente; break;
        case I::Embarcador: texto = corta(d.embarcador); break;
        case I::Origem:
            // A typed-in origin replaces the whole text, S.I.F. suffix included, and only on the
            // CV form. Otherwise "ABC" with sif "12" gives "ABC- S.I.F 12".
            texto = calventra && !d.estabelecimentoOrigemInformado.isEmpty()
                        ? d.estabelecimentoOrigemInformado
                        : d.estabelecimentoOrigem + QStringLiteral("- S.I.F ") + d.sif;
            break;
        case I::CidadeEmpresa: texto = d.cidadeEmpresa; break;
        case I::NomeEmpresa:
        case I::NomeEmpresaNovamente: texto = corta(d.nomeEmpresa); break;
        case I::TextoPlanta:
        case I::TextoSIF: texto = l.textoPlanta; break;
        case I::ConsignatarioDiversos:
            // The continue skips to the next place, not just out of the switch.
            // ConsignatarioDiversos and Consignatario test the same flag in opposite senses, so
            // one of the two is written and never both; DestinoDiversos and Destino work the same
            // way.
            if (!d.imprimeDiversos)
                continue;
            texto = diversos;
            break;
        case I::Consignatario:
            if (d.imprimeDiversos)
                continue;
            texto = d.consignatarioIni;
            break;
        case I::Transporte: texto = d.meioTransporte; break;
        case I::TransporteComDados: texto = QStringLiteral("Rodoviário - ") + d.meioTransporte; break;
        case I::DestinoDiversos:
            if (!d.imprimeDiversos)
                continue;
            texto = diversos;
            break;
        case I::Destino:
            if (d.imprimeDiversos)
                continue;
            texto = d.destino;
            break;
        case I::HoraLacre: texto = d.horaLacre.toString(QtDateFormat(FormatSettings().LongTimeFormat)); break;
        case I::NumeroLacre: texto = d.numeroLacre; break;
        case I::Vias: texto = FormatFloat(QStringLiteral("00"), d.vias); break;
        case I::Local:
            fonte = FonteFechamento::Normal;
            texto = AlinhaDireita(d.cidade, 24) + QLatin1Char(',');
            break;
        case I::Dia:
            fonte = FonteFechamento::Normal;
            texto = data.toString(QStringLiteral("dd"));
            break;
        case I::Mes:
            fonte = FonteFechamento::Normal;
            texto = NomeMes(data.month());
            break;
        case I::Ano:
            fonte = FonteFechamento::Normal;
            // The first set of this layout takes a two-digit year: 2031 is written "31" there and
            // "2031" everywhere else.
            texto = data.toString(cassilandia && primeiro ? QStringLiteral("yy") : QStringLiteral("yyyy"));
            break;
        }
        // Only the column is shifted by the window's origin: place 24 with origin 2 becomes column
        // 26, while the line is used as it stands in the table.
        escritas.append({l.linha, d.colunaOrigem + l.coluna, texto, fonte});
    }
    return escritas;
}

std::function<QDate()> DefineRelogioFechamento(std::function<QDate()> relogio)
{
    // The old clock is moved out before the slot is assigned again, so a caller can pass the
    // returned function back to restore it.
    std::function<QDate()> anterior = std::move(Relogio());
    Relogio() = std::move(relogio);
    return anterior;
}

// The "Ini" values must be filled before the first call, because that call compares them and fixes
// the result.
void VerificaDiversos(EstadoDiversos &e, const QString &consignatario, const QString &destino)
{
    e.consignatarioFim = consignatario;
    e.destinoFim = destino;
    if (e.checouDiversos)
        return;
    // Both the consignee and the destination must differ. Going from consignee A, destination X to
    // B and X gives false, to B and Y gives true. Since checouDiversos is set either way, a first
    // false also stands for later calls.
    e.imprimeDiversos = e.consignatarioIni != e.consignatarioFim && e.destinoIni != e.destinoFim;
    e.checouDiversos = true;
}

QString RemoveChar(const QString &line)
{
    // Length without leading and trailing blanks and control characters.
    int inicio = 0;
    int fim = line.size();
    while (inicio < fim && line.at(inicio).unicode() <= ' ')
        ++inicio;
    while (fim > inicio && line.at(fim - 1).unicode() <= ' ')
        --fim;
    // "A\r\nB" has n = 4 and becomes "A  B", one blank per character. "AB\r\n" has n = 2, so the
    // breaks at its end stay. A line of blanks only has n = 0 and comes back unchanged.
    const int n = fim - inicio;
    QString r = line;
    for (int i = 0; i < n && i < r.size(); ++i)
        if (r.at(i) == QLatin1Char('\r') || r.at(i) == QLatin1Char('\n'))
            r[i] = QLatin1Char(' ');
    return r;
}

// Returns the first non-zero flag itself, not a plain 1, so the order of the list matters if
// several non-zero values occur. {0, 1} gives 1 and {0, 0} gives 0.
int EscolheComestivel(const QList<int> &flags)
{
    if (flags.isEmpty())
        return -1;
    for (int f : flags)
        if (f != 0)
            return f;
    return 0;
}
