#pragma once
// A batch of titles exchanged with one bank as a remittance or return file.
// The bank class of the batch writes and parses the records.
#include "cobranca/core/cobTituloList.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

enum TLayoutArquivo : std::uint8_t { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento : std::uint8_t { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

class TCobranca : public QObject
{
public:
    explicit TCobranca(QObject *owner = nullptr) : QObject(owner) {}

    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TCobTituloList Titulos;

    // Has the first title's bank build the lines and writes them to
    // NomeArquivo when the bank answers True.
    bool GerarRemessa();
    // Reads NomeArquivo, detects layout and bank, and has the bank fill Titulos.
    bool LerRetorno();
    // A new plain-text report of the batch on every read.
    QStringList Relatorio() const;

private:
    bool lerRetorno(bool windows1252);
};

// The report text of an occurrence; empty for values that have none.
QString CobTextoOcorrencia(TTipoOcorrencia ocorrencia);
// The instruction lines as one text, each line ended by CR LF.
QString CobTextoInstrucoes(const QStringList &instrucoes);
