#pragma once
// Fixed-position records of the banks' files.
#include "cobranca/core/cobMoeda.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

class TCobTitulo;

// The fields of the banks' files a remittance names when a value does not
// fit: the name the clerk reads in the refusal.
enum class TCobCampo {
    Agencia, DigitoAgencia, Conta, DigitoConta, CodigoBanco, CodigoCedente, InscricaoCedente, DataArquivo,
    NumeroArquivo, NossoNumero, DigitoNossoNumero, Carteira, SeuNumero, DataVencimento, ValorDocumento,
    DataDocumento, DataMoraJuros, ValorMoraJuros, DataDesconto, ValorDesconto, ValorIOF, ValorAbatimento,
    InscricaoSacado, CEPSacado, PrazoProtesto, PrazoBaixa, Sequencia, QuantidadeRegistros
};

// A record being written: each field is put at the position the layout
// gives, so a width slip shows at once instead of shifting the rest. Texts
// are cut to their width, as the layouts write them; a number, an amount
// or a date that its field cannot hold (a digit other than a leading zero
// would be lost, a sign, a year the field cannot tell) stops the remittance
// with "Campo ... fora do limite em remessa" naming the field and the title
// (none for the headers and trailers), before any file is written.
class TCobRegistroSaida
{
public:
    explicit TCobRegistroSaida(int tamanho, const TCobTitulo *titulo = nullptr)
        : m_tamanho(tamanho), m_titulo(titulo)
    {
        m_texto.reserve(tamanho);
    }

    // `posicao` is 1-based, the first position of the field.
    TCobRegistroSaida &Em(int posicao, const QString &campo);
    TCobRegistroSaida &Brancos(int posicao, int largura);
    // The fixed-width texts of cob::Esquerda and Direita, padded in the record itself.
    TCobRegistroSaida &Esquerda(int posicao, QStringView campo, int largura);
    TCobRegistroSaida &Direita(int posicao, QStringView campo, int largura);
    // Numbers, as cob::Zeros and ZerosDireita write them, when they fit.
    TCobRegistroSaida &Zeros(int posicao, QStringView campo, int largura, TCobCampo nome);
    TCobRegistroSaida &Zeros(int posicao, qint64 valor, int largura, TCobCampo nome);
    TCobRegistroSaida &ZerosDireita(int posicao, QStringView campo, int largura, TCobCampo nome);
    // Whole cents of an amount in `largura` digits.
    TCobRegistroSaida &Centavos(int posicao, Currency valor, int largura, TCobCampo nome);
    // "ddMMyy" or "ddMMyyyy" (CobDataArquivo); two digits hold the years
    // 1970 to 2069, as the returns read them.
    TCobRegistroSaida &Data(int posicao, const QDateTime &data, const QString &formato, TCobCampo nome);
    QString Texto() const;

private:
    TCobRegistroSaida &ajustado(int posicao, QStringView campo, int largura, bool completarDireita, QChar preenchimento);
    [[noreturn]] void foraDoLimite(TCobCampo nome, int posicao, int largura, const QString &valor) const;

    int m_tamanho;
    const TCobTitulo *m_titulo;
    QString m_texto;
};

// A record being read, with its 1-based line number for the messages.
class TCobRegistroEntrada
{
public:
    TCobRegistroEntrada(QStringView linha, int numeroLinha) : m_linha(linha), m_numero(numeroLinha) {}
    // A record of a layout of `tamanho` characters: any other length fails
    // at once, before a field is read, since every field after a missing or
    // extra character would be read shifted.
    TCobRegistroEntrada(QStringView linha, int numeroLinha, int tamanho);

    QStringView Linha() const { return m_linha; }
    int NumeroLinha() const { return m_numero; }

    // Positions `de` to `ate`, both 1-based and included. A record shorter
    // than the field fails with "Registro inválido na linha %d: tamanho %d".
    QStringView Campo(int de, int ate) const;
    QString Texto(int de, int ate) const { return Campo(de, ate).toString(); }
    QString Aparado(int de, int ate) const { return Campo(de, ate).trimmed().toString(); }
    int Inteiro(int de, int ate) const;
    // A number of cents, blanks around it allowed.
    Currency Centavos(int de, int ate) const;
    // "ddmmyy" with years up to 69 in 2000; zeros or blanks read as not set.
    QDateTime DataCurta(int de) const;
    // "ddmmyyyy"; zeros or blanks read as not set.
    QDateTime DataLonga(int de) const;

private:
    [[noreturn]] void falhaConversao(int de, int ate) const;
    [[noreturn]] void falhaTamanho() const;
    QDateTime data(int de, int ate, bool anoCurto) const;
    qint64 digitos(int de, int ate) const;

    QStringView m_linha;
    int m_numero;
};

// Midnight of `data` in local time, as QDateTime(data, QTime(0, 0)).
QDateTime CobMeiaNoite(QDate data);

// File dates: a date not set is written as the suite's day 0, 1899-12-30.
QString CobDataArquivo(const QDateTime &data, const QString &formato);
