#pragma once
// The homologation check of a bank account and collection species: the
// fingerprint of the 58 slip settings that the bank validated, kept
// scrambled in kaldo_fin.homologacao_boleto while the account is in
// homologation and, once it is homologated, compared field by field with
// the current settings; every difference becomes a row of
// kaldo_fin.divergencia_homologacao_boleto. That table is private to the
// database session: a check empties and fills only its own session's rows,
// and the count and the report see only those.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TDataSet;

// The homologation row of the check under way; cleared before and after
// every check.
struct THomologacaoBoleto
{
    double Id_homologacao_boleto = 0;  // 0: no row
    QVariant Homologado;               // "1" homologated; "0" or empty: in homologation
    QString Chave_boleto;              // the scrambled fingerprint
    QString Data_chave_boleto;
    QString Usuario_chave_boleto;
    QString Versao_chave_boleto;       // the fingerprint's layout version
    QString Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;

    void Limpa() { *this = THomologacaoBoleto(); }
};
extern THomologacaoBoleto HomologacaoBoleto;

// What the check reads of the slip form: its title-and-bank query on the
// title, its financial and sales parameter queries (columns by name) and
// three texts.
struct TFormularioHomologacao
{
    TDataSet *TituloBanco = nullptr;
    TDataSet *ParametrosFinanceiro = nullptr;
    TDataSet *ParametrosVenda = nullptr;
    QString BlocoAgencia;  // six values joined with "|" (BlocoAgenciaHomologacao)
    QString PostoAgencia;
    QString Observacao;    // the slip's observation text
};

// The two boxes the check may show, each with its text and caption.
struct TAvisosHomologacao
{
    std::function<void(const QString &texto, const QString &titulo)> Advertencia;
    std::function<void(const QString &texto, const QString &titulo)> Erro;
};

// The check of the form's current title (see the unit's description).
// Database errors propagate.
void VerificaHomologacaoBoleto(const TFormularioHomologacao &formulario, const TAvisosHomologacao &avisos);

// The fingerprint of version 1: the 58 values, each its field's text
// (Null empty, numbers in their shortest form), joined with "|".
QString MontaChaveHomologacao(TDataSet &tituloBanco, TDataSet &parametrosFinanceiro, TDataSet &parametrosVenda,
                              const QString &blocoAgencia, const QString &postoAgencia, const QString &observacao);
// Loads the row of the account and species into HomologacaoBoleto (cleared
// first; nothing more without a row).
void CarregaHomologacao(double conta, double especie);
// Compares the current fingerprint with the stored one and records the
// differences.
void ComparaChaveHomologacao(const QString &chaveAtual, const TAvisosHomologacao &avisos);
// Stores the scrambled fingerprint with the server's time, the user and
// the version, and writes its history row ('B'), in one transaction.
void GravaChaveHomologacao(const QString &chaveCodificada);
// True when this session's latest check recorded a difference.
bool ExisteDivergenciaHomologacao();

// The display name of each of the 58 fingerprint fields, in order.
QStringList CamposChaveHomologacao();
// The agency block of the slip form from its agency query: default agency
// code and digit, correspondent agency code and digit, correspondent
// account number and digit, joined with "|".
QString BlocoAgenciaHomologacao(TDataSet &agencia);
// A title-and-bank query over the slip run's selection text (titles under
// key 10) with the bank's, species' and homologation account's columns the
// fingerprint reads besides; parameters OPCAO_VALOR and DATA_BASE.
QString SqlHomologacaoTituloBanco(const QString &textoSelecao);
