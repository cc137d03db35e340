#pragma once
// The point of sale's side of the manager's service status and emission
// modes: reading the status answers, the mode values the manager takes,
// the configured contingency reasons, and the emission type of the points
// of sale of a company with its log rows.
#include "edoc/core/TNFCe.h"
#include "platform/core/TQuery.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The NFC-e status answer: "AMBIENTE=" up to "MODOATUAL", "MODOATUAL=" up to
// "NORMAL=", "SCAN=" (and four characters) up to the next "NORMAL=", and
// that "NORMAL=" (and four characters) up to "[Estatística]"; line breaks
// become blanks, "|" and ";" blanks, each text trimmed. A missing marker
// leaves its text and the following ones empty. Modo: Normal 0, FSDA or FS
// 1, DPEC 2, SCAN 3; any other text leaves 0.
TStatusNFCe ValidarStatusNFCe(const QString &retorno);
// The NF-e status answer: the mode ends at the first "SCAN=", whose value
// skips 13 characters, as does the value of the later "NORMAL="; the modes
// also take SVCAN or EPEC (4) and SVCRS (5).
TStatusNFCe ValidarStatusNFeParametros(const QString &retorno);

// The manager's NFC-e mode for the point of sale's emission type: "1" for
// "1", "FSDA" for "5", "10" for "9", empty for anything else.
QString ValorModoManagerNFCe(const QString &modo);
// The manager's NF-e mode: "FSDA" for "FS-DA", the mode itself otherwise.
QString ValorModoNFe(const QString &modo);
// What the user is told after an NF-e mode change.
QString MensagemModoNFeAlterado(const QString &modo);

// The trimmed, non-empty pieces of the reasons setting (";"-separated).
QStringList MotivosContingenciaNFCe(const QString &lista);

// The reason of a log row of another point of sale than the one that
// changed the type: prefixed with that one's number (no decimals), cut at
// 256 characters.
QString MotivoLogOutroPDV(double sequencialPDV, const QString &motivo);

// The emission type of the active points of sale of a company and its log.
class TTipoEmissaoPDV
{
public:
    TTipoEmissaoPDV();

    // TIPO_EMISSAO, CONTINGENCIA_DATA (null when the date is not after zero)
    // and CONTINGENCIA_MOTIVO of the company's active points of sale.
    void AtualizarTipoEmissaoPDVs(const QString &tipoEmissao, TTipoConexao tipoConexao, double codigoEmpresa,
                                  const QString &motivoContingencia, const QDateTime &dataContingencia);
    // One log row per active online point of sale of the company.
    void InserirLogTipoEmissao(double sequencialPDV, double tipoEmissao, double idUsuario, double codigoEmpresa,
                               const QString &motivo, const QString &usuario, const QString &contingenciaForma,
                               TTipoConexao tipoConexao);

private:
    TQuery &naConexao(TQuery &pdv, TQuery &host, TTipoConexao tipoConexao);

    TQuery m_atualizaPDV, m_atualizaHost, m_logPDV, m_logHost;
};
