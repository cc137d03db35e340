#include "cobranca/core/cobRegistro.h"
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobTexto.h"

TCobRegistroSaida &TCobRegistroSaida::Em(int posicao, const QString &campo)
{
    Q_ASSERT_X(m_texto.size() == posicao - 1, "TCobRegistroSaida::Em", qPrintable(QString::number(posicao)));
    m_texto += campo;
    return *this;
}

TCobRegistroSaida &TCobRegistroSaida::Brancos(int posicao, int largura)
{
    return Em(posicao, cob::Brancos(largura));
}

QString TCobRegistroSaida::Texto() const
{
    Q_ASSERT_X(m_texto.size() == m_tamanho, "TCobRegistroSaida::Texto", qPrintable(QString::number(m_texto.size())));
    return m_texto;
}

TCobRegistroEntrada::TCobRegistroEntrada(QStringView linha, int numeroLinha, int tamanho)
    : m_linha(linha), m_numero(numeroLinha)
{
    if (m_linha.size() != tamanho)
        falhaTamanho();
}

void TCobRegistroEntrada::falhaTamanho() const
{
    throw Exception(QStringLiteral("Registro inválido na linha %1: tamanho %2").arg(m_numero).arg(m_linha.size()));
}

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

qint64 TCobRegistroEntrada::digitos(int de, int ate) const
{
    const QStringView campo = Campo(de, ate).trimmed();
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
    return Currency::FromCents(digitos(de, ate));
}

QDateTime TCobRegistroEntrada::data(int de, int ate, bool anoCurto) const
{
    const QStringView campo = Campo(de, ate);
    bool zeros = true;
    for (QChar c : campo) {
        if (c < u'0' || c > u'9')
            falhaConversao(de, ate);
        zeros = zeros && c == u'0';
    }
    if (zeros)
        return {};
    const int dia = campo.mid(0, 2).toInt();
    const int mes = campo.mid(2, 2).toInt();
    int ano = campo.mid(4).toInt();
    if (anoCurto)
        ano += ano <= 69 ? 2000 : 1900;
    const QDate date(ano, mes, dia);
    if (!date.isValid())
        falhaConversao(de, ate);
    return QDateTime(date, QTime(0, 0));
}

QDateTime TCobRegistroEntrada::DataCurta(int de) const
{
    return data(de, de + 5, true);
}

QDateTime TCobRegistroEntrada::DataLonga(int de) const
{
    return data(de, de + 7, false);
}

QString CobDataArquivo(const QDateTime &data, const QString &formato)
{
    static const QDateTime diaZero(QDate(1899, 12, 30), QTime(0, 0));
    return (data.isNull() ? diaZero : data).toString(formato);
}

QString CobCentavos(Currency valor, int largura)
{
    return cob::Zeros(valor.Cents(), largura);
}
