#pragma once
// What the CT-e number voiding dialog says to the manager, without widgets:
// the range's checks, the request's fields, the answer check and the
// reading of an accepted answer.
#include "edoc/core/ManagerClient.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class TDataSet;

struct TFaixaInutilizacao
{
    QString numeroInicial, numeroFinal, serie, motivo;
    bool temEmitente = false;
    // The digits a number of the range may have.
    int digitos = 9;
};

// The number of an NF-e and of a CT-e has nine digits at the tax authority.
inline constexpr int DigitosNumeroDocumentoFiscal = 9;

// The range typed into the row (numero_inicial, numero_final, serie), the
// numbers as they read, fractions and all, for the check to judge; its
// digits are the document's (0: the column's alone), never more than the
// column's.
TFaixaInutilizacao FaixaDaLinha(const TDataSet &linha, int digitosDocumento);

// The first check the range fails, in the dialog's order; empty when it
// passes. aviso is set for the one check shown as a warning (last number
// below the first), an error box for the others. Each number must be a
// whole number from 1 up to its digits, so nothing the clerk did not mean
// is sent or recorded.
QString VerificaFaixaInutilizacao(const TFaixaInutilizacao &faixa, bool *aviso = nullptr);
// The numbers' part of that check, for every voiding of a range (the
// coupons' too): each number whole, from 1 up to digitos digits, the last
// not below the first (aviso set for that one).
QString VerificaNumerosFaixa(const QString &inicial, const QString &final, int digitos, bool *aviso = nullptr);
// A number of a range: whole, from 1, at most digitos digits.
std::optional<qlonglong> NumeroDaFaixa(const QString &texto, int digitos);

// The question that confirms the voiding of a checked range, for every
// kind's dialog: the question, then the series and the numbers it voids
// (one number when the range holds one).
QString PerguntaInutilizacao(const TFaixaInutilizacao &faixa);

// Ano, cnpj, Serie, CTIni, CTFin, Justificativa without the empty ones, then
// arquivo: those fields as "name=value" lines ended by CR LF, encoded.
ManagerFields CamposInutilizacao(const QString &ano, const QString &cnpj, const TFaixaInutilizacao &faixa);

// Accepts only an answer with no "EXCEPTION", no "REJEICAO" (upper-cased),
// no "Rejeição" in any case, and "|102|" (upper-cased); otherwise raises the
// text after its first two commas (the whole text when it has none).
void ValidaExceptionInutilizacao(const QString &retorno);
// The acceptance of that check, for every voiding (the coupons' too).
bool InutilizacaoAceita(const QString &retorno);

struct TRetornoInutilizacao
{
    QString protocolo, mensagem;
};

// "|" and ";" become blanks; the protocol is the first word, the status
// code the second, the message the rest.
TRetornoInutilizacao LerRetornoInutilizacao(const QString &retorno);

class TQuery;
class TRotaDocumento;

// A voiding answer the manager wrote as its refusal (an EXCEPTION, or
// "<protocol>|<code>|…" with a code of digits); a cut or spoilt answer is
// none.
bool RecusaInutilizacaoLegivel(const QString &retorno);

// Where a kind keeps the ranges it voided: one row per range, named by its
// issuer (the columns of dono with their values, compared as text), its
// series and its two numbers; new rows take their id from sequencia. A
// table with colunaRetorno keeps the accepted answer there too.
struct TTabelaFaixas
{
    QString conexao = QStringLiteral("Data_Base");
    QString tabela, colunaId, sequencia, colunaRetorno;
    QList<QPair<QString, QString>> dono;
};

// A range as its row and the manager's fields carry it.
struct TFaixaPedida
{
    QString serie, inicial, final;
};

// The range as the log rows name it: "5-9 série 2".
QString FaixaNoLog(const TFaixaPedida &faixa);
// The clerk's text of a range voided before, with its protocol.
QString TextoFaixaJaInutilizada(const TFaixaPedida &faixa, const QString &protocolo);

enum class TDesfechoInutilizacao {
    Aceita,         // the manager accepted it; its protocol is on the range's row
    JaInutilizada,  // the range's row held the manager's protocol: nothing was posted
    Recusada,       // the manager's readable refusal
    SemConfirmacao  // no answer, or one that cannot be read: the row stands without protocol
};

struct TInutilizacaoFaixa
{
    TDesfechoInutilizacao desfecho = TDesfechoInutilizacao::SemConfirmacao;
    qlonglong id = 0;        // the range's row; 0 when none stands
    bool linhaNova = false;  // this voiding wrote the row
    QString protocolo;       // the row's protocol
    QString resposta;        // the manager's answer, as it came (JaInutilizada: the one kept)
    QString falha;           // what came instead of an answer (transport, time-out, HTTP error)
};

// The voiding of one range, for every kind (the dialogs' and the point of
// sale's). The manager offers no consult of a voiding; a range is settled
// by its own row and by the manager's answer to the same range:
// - under a lock of the range (a second user waits for the first), its row
//   is read first: a row with the manager's protocol is the range voided,
//   and nothing is posted again (JaInutilizada);
// - a row without protocol is a voiding whose answer was lost: the same
//   range is posted again, and the answer settles that row (no second row
//   is written); otherwise gravar writes the range's row, in the
//   transaction that waits for the manager, so a range the database refuses
//   is never sent;
// - an accepted answer (InutilizacaoAceita, with a protocol of digits read
//   by protocoloDe) writes its protocol, only over a row without one, and
//   commits; the manager's readable refusal undoes a row this voiding
//   wrote (an older one stays as it was); an answer lost, cut or spoilt
//   commits the row without protocol.
// Every exchange leaves its log row under the range ("Inutilização <KIND>
// - 5-9 série 2 - …"), failures included, after the transaction ends.
TInutilizacaoFaixa InutilizarFaixa(TRotaDocumento &rota, const TTabelaFaixas &tabela, const TFaixaPedida &faixa,
                                   const ManagerFields &campos, bool omitirVazios,
                                   const std::function<qlonglong()> &gravar,
                                   const std::function<QString(const QString &)> &protocoloDe);

// The dialogs' voiding of the range typed in faixa (cached updates, the row
// being edited; its id column is tabela.colunaId), through InutilizarFaixa:
// a new range's row is the dialog's own insert. The typed row stays in the
// dialog, still to be inserted, after any end but an accepted one, so the
// same press settles the range and a changed range is a new row: after an
// answer lost it takes a new id. An accepted voiding returns the answer; a
// range already voided returns JaInutilizada with its protocol. The
// manager's refusal raises its text (ValidaExceptionInutilizacao); a lost,
// cut or spoilt answer raises a text that says the range stands without
// protocol.
TInutilizacaoFaixa InutilizaFaixa(TRotaDocumento &rota, TQuery &faixa, const TTabelaFaixas &tabela,
                                  const ManagerFields &campos, bool omitirVazios,
                                  const std::function<QString(const QString &)> &protocoloDe);
