#pragma once
// The framework's small database routines, shared by every window: one
// value each, read on the alias "Data_Base". None keeps state between
// calls; each statement is prepared once per connection and reused.
//
// Table, column, sequence names and criteria passed in are constants of the
// calling code, never user input; values are always bound.
#include <QImage>
#include <QString>
#include <QVariant>

// Next value of a sequence ("kaldo.sq_x"); any failure raises
// "Sequence <name> não existe!".
double ProximoSequencial(const QString &nome);
// One column of the configuration row; Null when there is no row.
QVariant ConfigSistema(const QString &coluna);
// The field of the first row whose key column equals valor (bound with its
// own type) and that meets the criteria; Null when no row.
QVariant BuscaCampo(const QString &tabela, const QString &campo, const QString &chave, const QString &criterio,
                    const QVariant &valor);
// The session's company (an integer, 0 while unset).
QVariant EmpresaAtual();
// The login user in capitals (SET ROLE does not change it).
QString UsuarioBanco();
// The installation's name in capitals; empty without parameters.
QString NomeBaseDados();
// The company's corporate name in capitals; "<Todas>" for 0 or less.
QString NomeEmpresa(double codigo);
// The current company's logo; a null image when there is none or it cannot
// be read (never raises; inside a transaction a failure is undone to a
// savepoint so the transaction stays usable).
QImage LogotipoEmpresa();
// The company's line of business ("FRIG" …); empty when no row.
QString RamoAtividadeEmpresa(double codigo);

// Selection hand-over: the sender clears its key and inserts one row per
// value; the receiver sub-selects the values under the key. Rows are private
// to the session and follow the connection's commit mode.
void LimpaClausulaIn(int chave);
// Integers of any kind and floats go to NUMERO, dates and date-times (their
// date) to DATA, texts to CARACTER; other kinds raise "Tipo de dado
// inválido!" and write nothing.
void InsereClausulaIn(int chave, const QVariant &valor);

// The error package's text for a message; the message itself when the
// package has none.
QString TraduzMensagem(const QString &mensagem);
// The error window's text for a failure (kaldo_pkg_erro.mensagem_erro); the
// message itself without a connection, inside a failed transaction or when
// the translation fails, which never aborts an open transaction.
QString MensagemErroTraduzida(const QString &mensagem);
// ATIVA of the entity; 0 when it does not exist.
int EntidadeAtiva(double idEntidade);
// The CNPJ as typed, with its mask; the empty mask is never valid.
bool CNPJValido(const QString &cnpj);
// The API (name matched as a case-insensitive part) has the resource (its
// exact name in any case) and a URL.
bool RecursoIntegracaoConfigurado(const QString &nomeApi, const QString &nomeRecurso);
// Whether a homologation row exists for the bank account and collection
// species (the dialog side, BoletoHomologado, warns on top).
bool ContaHomologadaBoleto(double sequencialContaCorrente, double idEspecieCobranca);
// The employee switch of the database user; 0 also when the user has no
// employee row (VerificaPermissaoFaturarCTe refuses on 0).
int PermissaoFaturarCTe();
// The single place a finer rights check would go; grants everything.
bool TemPermissao(const QString &acao, const QString &nomeForm);

class TDataSet;
// Whether the current record shows a change: a blob field marked modified;
// in edit state a field whose value as text differs from its stored value
// as text; in insert state a field that is not null. False when the query
// is missing, closed or has no current record.
bool RegistroAlterado(const TDataSet *query);
