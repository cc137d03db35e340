/*
 * Reads bars by proportion: corridas turns a row of pixels into run widths, valorDe turns six runs
 * into a symbol value, and LerCode128 finds a start code, follows the symbols to the stop, checks
 * the sum and decodes the text. LerCodigos128 repeats this for every row from the top. The steps
 * share one convention: even indexes of the run list are dark, so a symbol can begin only there.
 */
#include "support/LeitorCode128.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// The bar and space widths (in modules) of symbol values 0 to 105; the
// stop symbol is 2331112.
constexpr std::array<const char *, 106> kPadroes = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232"};
// The first six widths only (2+3+3+1+1+1 = 11 modules), because valorDe compares six runs; the
// closing two-module bar is not looked at.
constexpr const char *kParada = "233111";
constexpr int kStartA = 103, kStartB = 104, kStartC = 105, kStop = 106;

// A transparent pixel (a PDF page rendered without a background) is light.
bool escuro(QRgb p)
{
    return qAlpha(p) >= 128 && qGray(p) < 128;
}

// Widths of the runs from the first dark pixel on, alternating dark/light.
std::vector<int> corridas(const QImage &img, int y)
{
    std::vector<int> out;
    int x = 0;
    // Skipping the light margin puts a dark run at index 0. A row with no dark pixel gives an
    // empty list.
    while (x < img.width() && !escuro(img.pixel(x, y)))
        ++x;
    while (x < img.width()) {
        const bool cor = escuro(img.pixel(x, y));
        int n = 0;
        while (x < img.width() && escuro(img.pixel(x, y)) == cor) {
            ++x;
            ++n;
        }
        out.push_back(n);
    }
    return out;
}

// The value of six runs, each rounded to modules of an 11-module symbol.
int valorDe(const std::vector<int> &r, size_t i)
{
    if (i + 6 > r.size())
        return -1;
    double soma = 0;
    for (size_t k = 0; k < 6; ++k)
        soma += r[i + k];
    // The stop symbol's first six elements make 11 modules too.
    char padrao[7] = {};
    for (size_t k = 0; k < 6; ++k) {
        // With 3 pixels to a module a symbol is 33 pixels wide, and a run of 6 gives 6 * 11 / 33 =
        // 2 modules. The scale is taken anew for each symbol. Rounding absorbs small errors in the
        // widths.
        const int m = int(std::lround(r[i + k] * 11.0 / soma));
        if (m < 1 || m > 4)
            return -1;
        padrao[k] = char('0' + m);
    }
    for (size_t v = 0; v < kPadroes.size(); ++v)
        if (qstrcmp(padrao, kPadroes[v]) == 0)
            return int(v);
    if (qstrcmp(padrao, kParada) == 0)
        return kStop;
    return -1;
}

} // namespace

std::optional<QString> LerCode128(const QImage &imagem, int linha)
{
    const std::vector<int> r = corridas(imagem, linha);
    // Each dark run may start a symbol: find a start code followed by a
    // readable run of symbols to the stop code.
    for (size_t inicio = 0; inicio + 6 <= r.size(); inicio += 2) {
        const int start = valorDe(r, inicio);
        if (start != kStartA && start != kStartB && start != kStartC)
            continue;
        std::vector<int> valores;
        size_t i = inicio + 6;
        bool parou = false;
        // Six runs end in a space, so i stays on a dark run from symbol to symbol.
        while (i + 6 <= r.size()) {
            const int v = valorDe(r, i);
            if (v < 0)
                break;
            if (v == kStop) {
                parou = true;
                break;
            }
            valores.push_back(v);
            i += 6;
        }
        if (!parou || valores.empty())
            continue;
        const int verificador = valores.back();
        valores.pop_back();
        // The start code counts once and each data symbol by its position from 1. Start B with
        // values 33 and 34 gives 104 + 33 + 2 * 34 = 205, and 205 % 103 = 102 must be the check
        // symbol.
        long soma = start;
        for (size_t k = 0; k < valores.size(); ++k)
            soma += long(k + 1) * valores[k];
        if (soma % 103 != verificador)
            continue;
        QString texto;
        char conjunto = start == kStartA ? 'A' : start == kStartB ? 'B' : 'C';
        for (int v : valores) {
            // Set C comes first because 99 is a pair of digits there but a switch to C in the
            // other sets. Value 7 gives "07".
            if (conjunto == 'C') {
                if (v < 100)
                    texto += QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
                else if (v == 100)
                    conjunto = 'B';
                else if (v == 101)
                    conjunto = 'A';
            } else if (v == 99) {
                conjunto = 'C';
            } else if (conjunto == 'B' && v == 101) {
                conjunto = 'A';
            } else if (conjunto == 'A' && v == 100) {
                conjunto = 'B';
            } else if (v < 96) {
                // Below 64 sets A and B agree: 33 is "A" in both. From 64 to 95 they part: 65 is
                // "a" in B and control character 1 in A.
                texto += conjunto == 'B' || v < 64 ? QChar(v + 32) : QChar(v - 64);
            }
        }
        return texto;
    }
    return std::nullopt;
}

QStringList LerCodigos128(const QImage &imagem)
{
    QStringList out;
    QString anterior;
    for (int y = 0; y < imagem.height(); ++y) {
        const std::optional<QString> lido = LerCode128(imagem, y);
        if (!lido) {
            // An unreadable row ends the current symbol, so the same text found again below a gap
            // is listed again, while adjacent rows crossing one symbol list it once.
            anterior.clear();
            continue;
        }
        if (*lido != anterior)
            out << *lido;
        anterior = *lido;
    }
    return out;
}
