#pragma once
// The rules by which the slip window fills one title's slip from its
// selection row that need no database: the guarantor's document, the bank
// code and portfolio printed, the beneficiary code, the value placeholders of
// the bank's observation template, the fixed lines of the billing methods and
// the eight stored instruction lines. Numbers and dates use the module's
// FormatSettings.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// The digits of texto as a number of at least 14 digits, zero-filled on the
// left; a text without digits gives fifteen zeros.
QString FormataCNPJAvalista(const QString &texto);

// The bank code the slip is printed with: 107 and 741 are printed as 237.
QString CodigoBancoBoleto(double codigoBanco);

struct TCarteiraBoletoEntrada
{
    double CodigoBanco = 0;
    QVariant CarteiraImpressao;  // Null when the portfolio has none
    QString Carteira;            // the species' portfolio code
    QString MetodoFaturamento;
    int CobrancaRegistrada = 1;
    int TipoCobrancaCarteira = 0;
};
// The portfolio printed on the slip.
QString CarteiraBoleto(const TCarteiraBoletoEntrada &entrada);

struct TCodigoCedenteBoleto
{
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString CodigoConvenio;
    bool Cedente7posicoes = false;
};
struct TCodigoCedenteEntrada
{
    double CodigoBanco = 0;
    QString CodigoCedente, DigitoCedente;
    QString CodigoCedenteDaycoval, DigitoCedenteDaycoval, OperacaoDaycoval;
    QString CodigoEmpresaBanco;
};
// The beneficiary code, its digit and the agreement by bank; a code that is
// not a number is kept as it is.
TCodigoCedenteBoleto CodigoCedenteBoleto(const TCodigoCedenteEntrada &entrada);

// Contract pieces of bank 453, from its company identification text.
struct TContrato453
{
    QString TipoContrato, NumeroContrato, DigitoContrato;
};
TContrato453 Contrato453(const QString &identificacaoEmpresaCobranca);

// The value placeholders of the observation template. Each replaces every
// occurrence of its placeholders; a title value that cannot be written leaves
// the template as it came.
QString SubstituirValorAbatimento(const QString &modelo, double descontoAbatimento, int gerar, int opcaoValor);
QString SubstituirValorMultaTitulo(const QString &modelo, double valorMulta);
QString SubstituirDiasProtesto(const QString &modelo, double diasProtesto, int gerar);
QString SubstituirMulta(const QString &modelo, double valorMulta, double multa);
QString SubstituirMoraDiaria(const QString &modelo, double moraDiaria, double percentualMoraDiaria);
QString SubstituirDesconto(const QString &modelo, double valorDesconto, double desconto);
QString SubstituirDataDesconto(const QString &modelo, const QVariant &dataDesconto);
// dataProtesto is the row's text "dd/mm/yyyy"; a text that is no date leaves
// the placeholder.
QString SubstituirDataProtesto(const QString &modelo, const QVariant &dataProtesto);

// The eight stored instruction lines: from the observation text when it is
// not blank (each sentence up to its ".", trimmed, at most 70 characters),
// else the first eight entries of instrucoes cut to 70 characters.
QStringList LinhasInstrucaoBoleto(const QString &observacao, const QStringList &instrucoes);

// Inputs of the fixed instruction lines that the billing method adds.
struct TLinhasMetodoEntrada
{
    QString MetodoFaturamento;
    double CodigoBanco = 0;
    QString BancoCorrespondente;  // the account's, as text
    double EmpresaLocal = 0;
    double Valor = 0;
    double Multa = 0;
    int OpcaoValor = 0;
    bool TemModelo = false;       // the title had an observation template
    QString CgcCedente;           // the beneficiary company's CNPJ
    QString CodigoClienteRepresentante;
    double NotaSaida = 0;
};
struct TLinhasMetodo
{
    QStringList Linhas;
    bool EspecieFatura = false;  // the slip becomes an invoice ("edFatura")
};
// The lines of the billing method and, for OpcaoValor 2, the two closing lines.
TLinhasMetodo LinhasMetodoFaturamento(const TLinhasMetodoEntrada &entrada);
