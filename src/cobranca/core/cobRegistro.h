#pragma once
// Fixed-position records of the banks' files.
#include "cobranca/core/cobMoeda.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

// A record being written: each field is put at the position the layout
// gives, so a width slip shows at once instead of shifting the rest.
class TCobRegistroSaida
{
public:
    explicit TCobRegistroSaida(int tamanho) : m_tamanho(tamanho) { m_texto.reserve(tamanho); }

    // `posicao` is 1-based, the first position of the field.
    TCobRegistroSaida &Em(int posicao, const QString &campo);
    TCobRegistroSaida &Brancos(int posicao, int largura);
    // The fixed-width forms of cob::Zeros, Esquerda, Direita and
    // ZerosDireita, padded in the record itself.
    TCobRegistroSaida &Zeros(int posicao, QStringView campo, int largura);
    TCobRegistroSaida &Zeros(int posicao, qint64 valor, int largura);
    TCobRegistroSaida &Esquerda(int posicao, QStringView campo, int largura);
    TCobRegistroSaida &Direita(int posicao, QStringView campo, int largura);
    TCobRegistroSaida &ZerosDireita(int posicao, QStringView campo, int largura);
    QString Texto() const;

private:
    TCobRegistroSaida &ajustado(int posicao, QStringView campo, int largura, bool completarDireita, QChar preenchimento);

    int m_tamanho;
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
    // "ddmmyy" with years up to 69 in 2000; zeros read as not set.
    QDateTime DataCurta(int de) const;
    // "ddmmyyyy"; zeros read as not set.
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
// Whole cents of an amount in `largura` digits.
QString CobCentavos(Currency valor, int largura);
