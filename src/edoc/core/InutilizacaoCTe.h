#pragma once
// What the CT-e number voiding dialog says to the manager, without widgets:
// the range's checks, the request's fields, the answer check and the
// reading of an accepted answer.
#include "edoc/core/ManagerClient.h"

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

// A voiding answer the manager wrote as its refusal (an EXCEPTION, or
// "<protocol>|<code>|…" with a code of digits); a cut or spoilt answer is
// none.
bool RecusaInutilizacaoLegivel(const QString &retorno);

// The voiding of the dialog's range (faixa, cached updates, the row being
// edited): the row is stored first, in the transaction that waits for the
// manager, so a range the database refuses is never sent; an accepted
// answer (ValidaExceptionInutilizacao) writes its protocol (ler) into
// tabela's row of colunaId and commits. The manager's refusal undoes the
// row and raises its text. An answer lost, cut or spoilt commits the row
// without protocol (the manager may have voided the range) and raises a text
// that says so. Returns what ler read.
TRetornoInutilizacao InutilizaFaixa(TQuery &faixa, const QString &tabela, const QString &colunaId,
                                    const std::function<QString()> &postar,
                                    const std::function<TRetornoInutilizacao(const QString &)> &ler);
