#pragma once
// The slip title and its parties. Fields are public as the engine's callers
// fill them directly; what carries over in Assign is each class's own rule.
#include "cobranca/core/cobCodBar.h"
#include "cobranca/core/cobMoeda.h"
#include "cobranca/core/cobTipos.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class TBoleto;
class TCobLotePDF;
class TPdfPage;

class TCobEndereco
{
public:
    QString Rua, Numero, Complemento, Bairro, Cidade;
    QString Estado; // at most 2 characters
    QString CEP;    // at most 8 characters, digits only
    QString EMail;

    void Assign(const TCobEndereco &source);
};

class TCobBanco
{
public:
    const QString &Codigo() const { return m_codigo; }
    void SetCodigo(const QString &value);
    // Check digit of the code by the general rule; empty without a code.
    QString Digito() const;
    // The bank class's display name.
    QString Nome() const;
    void Assign(const TCobBanco &source) { SetCodigo(source.Codigo()); }

private:
    QString m_codigo;
};

class TCobContaBancaria
{
public:
    TCobBanco Banco;
    QString CodigoAgencia, DigitoAgencia, PostoAgencia;
    QString NumeroConta, DigitoConta;
    QString BancoCorrespondente;
    QString CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente, DigitoContaCorrespondente;
    QString CIP, NomeCliente, TipoConta, UsoBanco;
    QString TipoContrato, NumeroContrato, DigitoContrato;
    QString BoletoResponsabilidade;
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;

    // The correspondent account, CIP and the printing switches stay behind.
    void Assign(const TCobContaBancaria &source);
};

class TCobPessoa
{
public:
    virtual ~TCobPessoa() = default;

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC, Nome, EnderecoCedente, RazaoSocial;
    TCobEndereco Endereco;
    TCobContaBancaria ContaBancaria;

    virtual void Assign(const TCobPessoa &source);
};

class TCobCedente : public TCobPessoa
{
public:
    QString CodigoConvenio, IdentificacaoEmpresa, CodigoEmpresaBanco;
    QString CodigoCedente, DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;

    // IdentificacaoEmpresa and CodigoEmpresaBanco stay behind.
    void Assign(const TCobPessoa &source) override;
};

class TCobTitulo : public QObject
{
public:
    explicit TCobTitulo(QObject *owner = nullptr);

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal, MotivoRejeicaoComando;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    TCobCedente Cedente;
    TCobPessoa Sacado;
    TCobPessoa SacadoAvalista;
    QString SeuNumero, NossoNumero, NumeroDocumento, Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    QDateTime DataProcessamento, DataDocumento, DataVencimento, DataOcorrencia, DataCredito;
    QDateTime DataAbatimento, DataDesconto, DataMoraJuros, DataProtesto, DataBaixa;
    Currency ValorDocumento, ValorDespesaCobranca, ValorAbatimento, ValorDesconto;
    Currency ValorMoraJuros, ValorIOF, ValorOutrasDespesas, ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    Currency DescontoAbatimento, ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;
    QString DataJuliana;
    QString ChaveASBACE;
    int GeraObsevacaoPadraoVariaveis = 0;

    // A new bar code on every read. Refuses titles whose due date or value
    // has no place in the standard, before the bank is asked for anything.
    TCobCodBar CodigoBarra();
    // The bank's check digit of NossoNumero.
    QString DigitoNossoNumero() const;
    // Sum of three numbers written in the shortest form ("12,5").
    static QString ModuloHsbc(const QString &Valor1, const QString &Valor2, const QString &Valor3);

    // DataJuliana and ChaveASBACE stay behind.
    virtual void Assign(const TCobTitulo &source);

    // Output of the slip (cobTituloImpressao.cpp). Each fills a form of its
    // own, chosen by the account's bank, and frees it before returning.
    void Visualizar();
    void Imprimir();
    // Writes the slip to a new PDF in the private folder and returns its
    // path; MensagemInstrucao gets the instruction box's lines as printed.
    // Operacao "I…" prints and "V…" previews the form as well; OrigemGeracao
    // "A" keeps the form's printer, any other first moves it to a PDF printer.
    QString GerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao);
    // The same under a name the caller chose (a file name of the private
    // folder), e.g. to give a second slip of the same second a name of its own.
    QString GerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao,
                     const QString &NomeArquivo);
    // The same, the pages also drawn into the run's document.
    QString GerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao,
                     const QString &NomeArquivo, TCobLotePDF &Lote);
    // The first page of the general form, whatever the bank, in black and white.
    QImage ImagemBoleto();
    // The compensation slip's part of ImagemBoleto.
    QImage ImagemFichaCompensacao();

    // The first printer whose name holds "PDF" becomes the form's printer.
    void SelecionarImpressoraPDF(TBoleto &report) const;
    // Writes the report's pages to a new file and returns them.
    std::vector<TPdfPage> ExportarRelatorioPDF(TBoleto &report, const QString &fileName,
                                               const QString &OrigemGeracao) const;
    // "Tit" + NossoNumero + NumeroDocumento + the digits of the date and time + ".pdf",
    // made fit for a file name.
    QString NomeArquivoPDFTitulo() const;

private:
    QString gerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao,
                     const QString &NomeArquivo, TCobLotePDF *lote);
};
