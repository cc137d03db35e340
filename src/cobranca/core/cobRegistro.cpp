/*
 * Writes and reads the fixed-width records of bank files. A TCobRegistroSaida grows one line from
 * left to right: each writer appends a field, and the checked ones refuse a value too wide for its
 * place, naming the field and the title. A TCobRegistroEntrada does the reverse over a line it
 * only views, cutting fields by position and turning them into numbers, money and dates. Positions
 * on both sides count from 1. Conversions fail by exception, and the two sides share one rule for
 * two-digit years, so short dates survive the round trip.
 */
#include "cobranca/core/cobRegistro.h"
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobTexto.h"
#include "cobranca/core/cobTitulo.h"

#include <QCoreApplication>
#include <iterator>

#include <QSysInfo>
#include <cstring>
#include <unordered_map>

// The position does not place the field, it just asserts where the line has got to: after nine
// characters the next field must declare 10. Fields therefore go in order and without gaps. The
// text is appended whole, with no width applied.
TCobRegistroSaida &TCobRegistroSaida::Em(int posicao, const QString &campo)
{
    Q_ASSERT_X(m_texto.size() == posicao - 1, "TCobRegistroSaida::Em", qPrintable(QString::number(posicao)));
    m_texto += campo;
    return *this;
}

TCobRegistroSaida &TCobRegistroSaida::Brancos(int posicao, int largura)
{
    Q_ASSERT_X(m_texto.size() == posicao - 1, "TCobRegistroSaida::Brancos", qPrintable(QString::number(posicao)));
    // A negative width counts as zero, as resizing to less would cut off fields already written.
    m_texto.resize(m_texto.size() + qMax(largura, 0), u' ');
    return *this;
}

TCobRegistroSaida &TCobRegistroSaida::ajustado(int posicao, QStringView campo, int largura, bool completarDireita,
                                                QChar preenchimento)
{
    Q_ASSERT_X(m_texto.size() == posicao - 1, "TCobRegistroSaida::ajustado", qPrintable(QString::number(posicao)));
    CobAjustarEm(m_texto, campo, largura, completarDireita, preenchimento);
    return *this;
}

namespace {

QString nomeCampo(TCobCampo campo)
{
    // Indexed by the value of TCobCampo, so the names must keep the order of the enum. The macro
    // just marks them for translation; the lookup happens at the return.
    static const char *const nomes[] = {
        QT_TRANSLATE_NOOP("TCobTitulo", "agência"),
        QT_TRANSLATE_NOOP("TCobTitulo", "dígito da agência"),
        QT_TRANSLATE_NOOP("TCobTitulo", "conta"),
        QT_TRANSLATE_NOOP("TCobTitulo", "dígito da conta"),
        QT_TRANSLATE_NOOP("TCobTitulo", "código do banco"),
        QT_TRANSLATE_NOOP("TCobTitulo", "código do cedente"),
        QT_TRANSLATE_NOOP("TCobTitulo", "CPF/CNPJ do cedente"),
        QT_TRANSLATE_NOOP("TCobTitulo", "data do arquivo"),
        QT_TRANSLATE_NOOP("TCobTitulo", "número do arquivo"),
        QT_TRANSLATE_NOOP("TCobTitulo", "nosso número"),
        QT_TRANSLATE_NOOP("TCobTitulo", "dígito do nosso número"),
        QT_TRANSLATE_NOOP("TCobTitulo", "carteira"),
        QT_TRANSLATE_NOOP("TCobTitulo", "seu número"),
        QT_TRANSLATE_NOOP("TCobTitulo", "data de vencimento"),
        QT_TRANSLATE_NOOP("TCobTitulo", "valor do documento"),
        QT_TRANSLATE_NOOP("TCobTitulo", "data do documento"),
        QT_TRANSLATE_NOOP("TCobTitulo", "data de mora/juros"),
        QT_TRANSLATE_NOOP("TCobTitulo", "valor de mora/juros"),
        QT_TRANSLATE_NOOP("TCobTitulo", "data do desconto"),
        QT_TRANSLATE_NOOP("TCobTitulo", "valor do desconto"),
        QT_TRANSLATE_NOOP("TCobTitulo", "valor do IOF"),
        QT_TRANSLATE_NOOP("TCobTitulo", "valor do abatimento"),
        QT_TRANSLATE_NOOP("TCobTitulo", "CPF/CNPJ do sacado"),
        QT_TRANSLATE_NOOP("TCobTitulo", "CEP do sacado"),
        QT_TRANSLATE_NOOP("TCobTitulo", "prazo de protesto"),
        QT_TRANSLATE_NOOP("TCobTitulo", "prazo de baixa"),
        QT_TRANSLATE_NOOP("TCobTitulo", "número sequencial do registro"),
        QT_TRANSLATE_NOOP("TCobTitulo", "quantidade de registros"),
    };
    // Catches a missing or extra name, but not two names swapped.
    static_assert(std::size(nomes) == std::size_t(TCobCampo::QuantidadeRegistros) + 1);
    return QCoreApplication::translate("TCobTitulo", nomes[std::size_t(campo)]);
}

// What the width would cut off is only leading zeros (trailing ones for a
// number padded after it).
bool cabe(QStringView campo, int largura, bool completarDireita)
{
    // In a width of 4, "000123" fits because the part cut off is "00", while "012345" does not, as
    // "01" would be lost. Outer blanks do not count.
    const QStringView texto = campo.trimmed();
    if (texto.size() <= largura)
        return true;
    // A number padded on its right must fit whole.
    if (completarDireita)
        return false;
    for (QChar c : texto.left(texto.size() - largura))
        if (c != u'0')
            return false;
    return true;
}

// A number its field can hold: no sign, at most `largura` digits.
bool cabeNumero(qint64 valor, int largura)
{
    // A minus sign has no place in a zero-filled field, so negatives are refused whatever the
    // width.
    if (valor < 0)
        return false;
    // Starts at 1 so that zero counts as one digit; 1234 leaves 123, 12 and 1 on the way and
    // counts 4.
    int digitos = 1;
    for (quint64 resto = quint64(valor) / 10; resto; resto /= 10)
        ++digitos;
    return digitos <= largura;
}

} // namespace

void TCobRegistroSaida::foraDoLimite(TCobCampo nome, int posicao, int largura, const QString &valor) const
{
    const QString campo = nomeCampo(nome);
    // The range is inclusive: position 10 with width 5 ends at 14.
    const int ultima = posicao + largura - 1;
    // Header and trailer records belong to no title, so their message cannot name one.
    if (!m_titulo)
        throw Exception(QCoreApplication::translate("TCobTitulo", "Campo %1 fora do limite em remessa: %2 não cabe nas "
                                                                  "posições %3 a %4 do header ou trailer do arquivo")
                            .arg(campo, valor)
                            .arg(posicao)
                            .arg(ultima));
    throw Exception(QCoreApplication::translate("TCobTitulo", "Campo %1 fora do limite em remessa: %2 não cabe nas posições "
                                                              "%3 a %4 - Nosso número: %5 / Seu número: %6")
                        .arg(campo, valor)
                        .arg(posicao)
                        .arg(ultima)
                        .arg(m_titulo->NossoNumero, m_titulo->SeuNumero));
}

TCobRegistroSaida &TCobRegistroSaida::Zeros(int posicao, QStringView campo, int largura, TCobCampo nome)
{
    // Checked before writing, so a value that would lose digits stops the record instead of going
    // out shortened.
    if (!cabe(campo, largura, false))
        foraDoLimite(nome, posicao, largura, campo.trimmed().toString());
    return ajustado(posicao, campo, largura, false, u'0');
}

TCobRegistroSaida &TCobRegistroSaida::Zeros(int posicao, qint64 valor, int largura, TCobCampo nome)
{
    if (!cabeNumero(valor, largura))
        foraDoLimite(nome, posicao, largura, QString::number(valor));
    // Digits are laid from the end of the buffer backwards, and a 64-bit value needs at most 19 of
    // the 24 places. For 507 the 7 goes to index 23 and the 5 to 21, and the view starts at 24 -
    // 3. The loop tests last, so zero still writes its "0".
    char16_t digitos[24];
    qsizetype n = 0;
    quint64 resto = quint64(valor);
    do {
        digitos[23 - n++] = char16_t(u'0' + resto % 10);
        resto /= 10;
    } while (resto);
    return ajustado(posicao, QStringView(digitos + 24 - n, n), largura, false, u'0');
}

// Free text, here and in Direita, is not checked for width, which is why no field name is asked
// for.
TCobRegistroSaida &TCobRegistroSaida::Esquerda(int posicao, QStringView campo, int largura)
{
    return ajustado(posicao, campo, largura, true, u' ');
}

TCobRegistroSaida &TCobRegistroSaida::Direita(int posicao, QStringView campo, int largura)
{
    return ajustado(posicao, campo, largura, false, u' ');
}

TCobRegistroSaida &TCobRegistroSaida::ZerosDireita(int posicao, QStringView campo, int largura, TCobCampo nome)
{
    if (!cabe(campo, largura, true))
        foraDoLimite(nome, posicao, largura, campo.trimmed().toString());
    return ajustado(posicao, campo, largura, true, u'0');
}

TCobRegistroSaida &TCobRegistroSaida::Centavos(int posicao, Currency valor, int largura, TCobCampo nome)
{
    const qint64 centavos = valor.Cents();
    // Zeros would make the same check, but its message would show bare cents; here 1234,56 is
    // reported as money, not as 123456.
    if (!cabeNumero(centavos, largura))
        foraDoLimite(nome, posicao, largura, CobFormatarValor(valor));
    return Zeros(posicao, centavos, largura, nome);
}

TCobRegistroSaida &TCobRegistroSaida::Data(int posicao, const QDateTime &data, const QString &formato, TCobCampo nome)
{
    const QString texto = CobDataArquivo(data, formato);
    if (!data.isNull()) {
        const int ano = data.date().year();
        const bool anoCurto = formato == u"ddMMyy";
        // Two digits can stand for 1970 to 2069 only, the same window the reader applies; outside
        // it the date would come back in another century. A null date skips the test and is
        // written as day zero.
        if (anoCurto ? ano < 1970 || ano > 2069 : ano < 1000 || ano > 9999)
            foraDoLimite(nome, posicao, int(formato.size()), data.date().toString(QStringLiteral("dd/MM/yyyy")));
    }
    return Em(posicao, texto);
}

QString TCobRegistroSaida::Texto() const
{
    // A record left short or long is caught here, in builds with assertions on.
    Q_ASSERT_X(m_texto.size() == m_tamanho, "TCobRegistroSaida::Texto", qPrintable(QString::number(m_texto.size())));
    return m_texto;
}

TCobRegistroEntrada::TCobRegistroEntrada(QStringView linha, int numeroLinha, int tamanho)
    : m_linha(linha), m_numero(numeroLinha)
{
    // The length must match exactly; a short or a long line is refused before any field is read.
    if (m_linha.size() != tamanho)
        falhaTamanho();
}

void TCobRegistroEntrada::falhaTamanho() const
{
    throw Exception(QStringLiteral("Registro inválido na linha %1: tamanho %2").arg(m_numero).arg(m_linha.size()));
}

// Both ends are included: Campo(5, 7) takes three characters from index 4. The result is a view,
// valid just as long as the line's text.
QStringView TCobRegistroEntrada::Campo(int de, int ate) const
{
    if (ate > m_linha.size())
        falhaTamanho();
    return m_linha.mid(de - 1, ate - de + 1);
}

void TCobRegistroEntrada::falhaConversao(int de, int ate) const
{
    throw ECobConvertError(QStringLiteral("'%1' não é um valor válido na linha %2, posições %3 a %4")
                               .arg(Campo(de, ate))
                               .arg(m_numero)
                               .arg(de)
                               .arg(ate));
}

namespace {

// Four characters that are all digits, as their number, into `valor`; false
// when one is not a digit. The characters are read as one 64-bit word, each
// in its own 16 bits (lowest address lowest), and told and summed together.
inline bool quatroDigitos(const QChar *p, quint64 &valor)
{
    quint64 x;
    // Copied rather than cast, since the field may start at an address not aligned for 64 bits.
    std::memcpy(&x, p, sizeof x);
    // Each character 0x30..0x3F, and its low four bits at most 9 (adding 6 then reaches no 0x40).
    if ((x & 0xFFF0FFF0FFF0FFF0ull) != 0x0030003000300030ull || ((x + 0x0006000600060006ull) & 0x0040004000400040ull))
        return false;
    const quint64 d = x - 0x0030003000300030ull;
    // Pairs: ten times each digit plus the next, then the two pairs.
    const quint64 pares = d * 10 + (d >> 16);
    // For "1234" the lowest lane holds 10 + 2 = 12 and the third 30 + 4 = 34, giving 12 * 100 +
    // 34. No lane passes 99, so nothing carries into its neighbour.
    valor = valor * 10000 + (pares & 0xFFFF) * 100 + (pares >> 32 & 0xFFFF);
    return true;
}

// A field of digits alone (nearly every one), read as it stands; false when
// it holds anything else or is empty.
bool somenteDigitos(QStringView campo, qint64 &resultado)
{
    // Eighteen digits fit in 64 bits whatever they are; nineteen might not.
    if (campo.isEmpty() || campo.size() > 18)
        return false;
    quint64 valor = 0;
    const QChar *p = campo.data();
    qsizetype n = campo.size();
    // The lane order above holds for little-endian machines; elsewhere the loop below reads the
    // whole field. Six digits take one block of four, then two single steps.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        for (; n >= 4; p += 4, n -= 4)
            if (!quatroDigitos(p, valor))
                return false;
    }
    for (; n > 0; ++p, --n) {
        // Unsigned, so a character below '0' wraps to a huge number and one comparison rejects
        // both sides.
        const unsigned digito = unsigned(p->unicode()) - u'0';
        if (digito > 9)
            return false;
        valor = valor * 10 + digito;
    }
    resultado = qint64(valor);
    return true;
}

} // namespace

// Tries the plain case first, then accepts blanks around the digits: "  123 " reads as 123. A
// blank field, an inner space or a sign raises, so the result is not negative.
qint64 TCobRegistroEntrada::digitos(int de, int ate) const
{
    const QStringView inteiro = Campo(de, ate);
    if (qint64 valor; somenteDigitos(inteiro, valor))
        return valor;
    const QStringView campo = inteiro.trimmed();
    if (campo.isEmpty() || campo.size() > 18)
        falhaConversao(de, ate);
    qint64 valor = 0;
    for (QChar c : campo) {
        if (c < u'0' || c > u'9')
            falhaConversao(de, ate);
        valor = valor * 10 + (c.unicode() - u'0');
    }
    return valor;
}

int TCobRegistroEntrada::Inteiro(int de, int ate) const
{
    const qint64 valor = digitos(de, ate);
    if (valor > std::numeric_limits<int>::max())
        falhaConversao(de, ate);
    return int(valor);
}

Currency TCobRegistroEntrada::Centavos(int de, int ate) const
{
    // "0000001234" is 1234 cents, held as 123400 ten-thousandths: 12,34.
    return Currency::FromCents(digitos(de, ate));
}

QDateTime TCobRegistroEntrada::data(int de, int ate, bool anoCurto) const
{
    const QStringView campo = Campo(de, ate);
    // A blank date is no date (a write-off that credited nothing leaves its
    // credit date blank), as zeros are; only a date that is there and is
    // not a date fails.
    if (campo.trimmed().isEmpty())
        return {};
    bool zeros = true;
    // The field is tested untrimmed, so a date only partly filled with blanks fails instead of
    // being guessed at.
    for (QChar c : campo) {
        if (c < u'0' || c > u'9')
            falhaConversao(de, ate);
        zeros = zeros && c == u'0';
    }
    if (zeros)
        return {};
    // Takes offsets within the field, from 0 and with the end left out, not positions in the
    // record.
    const auto numero = [&](qsizetype de, qsizetype ate) {
        int valor = 0;
        for (qsizetype i = de; i < ate; ++i)
            valor = valor * 10 + (campo[i].unicode() - u'0');
        return valor;
    };
    const int dia = numero(0, 2);
    const int mes = numero(2, 4);
    // The year is whatever follows day and month, two digits or four.
    int ano = numero(4, campo.size());
    // 69 becomes 2069 and 70 becomes 1970, matching the limits in TCobRegistroSaida::Data.
    if (anoCurto)
        ano += ano <= 69 ? 2000 : 1900;
    const QDate date(ano, mes, dia);
    // Digits alone do not make a date: 31/02 is refused here.
    if (!date.isValid())
        falhaConversao(de, ate);
    return CobMeiaNoite(date);
}

QDateTime CobMeiaNoite(QDate data)
{
    // A file carries few distinct days; building a local date-time asks the
    // time zone each time, so each day's value is made once and copied.
    thread_local std::unordered_map<qint64, QDateTime> feitas;
    const qint64 dia = data.toJulianDay();
    if (const auto it = feitas.find(dia); it != feitas.end())
        return it->second;
    // Bounds the memory of a long-running thread. The clearing comes before the insertion, so the
    // day just asked for is kept; each thread has its own map and needs no lock.
    if (feitas.size() >= 4096)
        feitas.clear();
    return feitas.emplace(dia, QDateTime(data, QTime(0, 0))).first->second;
}

QDateTime TCobRegistroEntrada::DataCurta(int de) const
{
    // Six characters, ddMMyy; DataLonga takes eight, ddMMyyyy.
    return data(de, de + 5, true);
}

QDateTime TCobRegistroEntrada::DataLonga(int de) const
{
    return data(de, de + 7, false);
}

namespace {

// Writes the last two digits with a leading zero, 7 as "07", and moves the caller's pointer past
// them.
void doisDigitos(QChar *&out, int valor)
{
    *out++ = QChar(char16_t(u'0' + valor / 10 % 10));
    *out++ = QChar(char16_t(u'0' + valor % 10));
}

} // namespace

QString CobDataArquivo(const QDateTime &data, const QString &formato)
{
    static const QDate diaZero(1899, 12, 30);
    // The two forms of the files, by the date's own numbers.
    const bool curto = formato == u"ddMMyy";
    if (curto || formato == u"ddMMyyyy") {
        // A null date stands for day zero, so it goes out as "301299" or "30121899", not as
        // blanks.
        const QDate d = data.isNull() ? diaZero : data.date();
        // Years that do not have four digits are left to Qt's formatting below, as are all other
        // formats.
        if (d.year() >= 1000 && d.year() <= 9999) {
            QChar texto[8];
            QChar *out = texto;
            doisDigitos(out, d.day());
            doisDigitos(out, d.month());
            // 2024 is written in two halves, 20 and then 24; the short form has just the second.
            if (!curto)
                doisDigitos(out, d.year() / 100);
            doisDigitos(out, d.year() % 100);
            return QString(texto, out - texto);
        }
    }
    static const QDateTime diaZeroHora(diaZero, QTime(0, 0));
    return (data.isNull() ? diaZeroHora : data).toString(formato);
}
