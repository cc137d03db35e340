/*
 * Copies a title and its parties field by field, and builds a title's bar code and the check digit
 * of its NossoNumero. What differs by bank (free field, digit, display name) comes from a
 * TCobBancoClasse handed over by CobDespachar, which is given the bank code and a pair of message
 * texts for the operation. CodigoBarra checks due date and value first, then asks the bank for its
 * free field, and last works out the general digit over all the rest. It also rewrites ChaveASBACE
 * in the title, so reading the bar code changes the object.
 */
#include "cobranca/core/cobTitulo.h"
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobData.h"
#include "cobranca/core/cobDigitos.h"
#include "cobranca/core/cobTexto.h"
#include "platform/core/FormatSettings.h"

namespace {

// Slips of bank 229 are issued under Bradesco's code.
QString codigoImpresso(const QString &codigo)
{
    return codigo == u"229" ? QStringLiteral("237") : codigo;
}

const TCobMensagensDespacho mensagensDigito{
    QStringLiteral("Os boletos para o banco %1 não estão disponíveis"),
    QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível"),
};
const TCobMensagensDespacho mensagensCampoLivre{
    QStringLiteral("Os boletos para o banco %1 não estão disponíveis"),
    QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível"),
};
const TCobMensagensDespacho mensagensNome{
    QStringLiteral("O banco %1 não está disponível"),
    QStringLiteral("O nome do banco %1 não está disponível"),
};

// Due-date factor of the bar code. Past 9999 it restarts at 1000, as the
// banks have read it since 2025-02-22; "0000" stays for slips without due date.
QString fatorVencimento(qint64 dias)
{
    // Day 9999 gives 9999, day 10000 gives 1000 + 9000 % 9000 = 1000, and day 18999 gives 9999
    // again before the next restart.
    const qint64 fator = dias <= 9999 ? dias : 1000 + (dias - 1000) % 9000;
    return cob::Zeros(fator, 4);
}

// The ten-digit value field; a negative value keeps its sign, which the
// general check digit then refuses.
QString campoValor(Currency valor)
{
    // The sign is taken off before padding and put back in front, so 12.34 gives "0000001234" and
    // -12.34 gives the eleven characters "-0000001234".
    const qint64 centavos = valor.Cents();
    const QString digitos = cob::Zeros(centavos < 0 ? -centavos : centavos, 10);
    return centavos < 0 ? u'-' + digitos : digitos;
}

// The most that ten digits hold, 99,999,999.99; one cent more would lengthen the field and shift
// all that follows it in the bar code.
constexpr qint64 limiteCentavos = 9999999999;

} // namespace

void TCobEndereco::Assign(const TCobEndereco &s)
{
    Rua = s.Rua;
    Numero = s.Numero;
    Complemento = s.Complemento;
    Bairro = s.Bairro;
    Cidade = s.Cidade;
    Estado = s.Estado;
    CEP = s.CEP;
    EMail = s.EMail;
}

void TCobBanco::SetCodigo(const QString &value)
{
    const QString codigo = CobCodigoBanco(value);
    // "000" counts as no code at all, so Digito answers it with an empty text instead of a check
    // digit.
    m_codigo = codigo == u"000" ? QString() : codigo;
}

QString TCobBanco::Digito() const
{
    return m_codigo.isEmpty() ? QString() : DigitoModulo11(m_codigo, 9, false);
}

QString TCobBanco::Nome() const
{
    const QString codigo = CobCodigoBanco(m_codigo);
    return CobDespachar(codigo, codigo, TCobOperacao::GetNomeBanco, mensagensNome,
                        [](const TCobBancoClasse &banco) { return banco.GetNomeBanco(); });
}

void TCobContaBancaria::Assign(const TCobContaBancaria &s)
{
    Banco.Assign(s.Banco);
    CodigoAgencia = s.CodigoAgencia;
    DigitoAgencia = s.DigitoAgencia;
    PostoAgencia = s.PostoAgencia;
    NumeroConta = s.NumeroConta;
    DigitoConta = s.DigitoConta;
    NomeCliente = s.NomeCliente;
    TipoConta = s.TipoConta;
    UsoBanco = s.UsoBanco;
    TipoContrato = s.TipoContrato;
    NumeroContrato = s.NumeroContrato;
    DigitoContrato = s.DigitoContrato;
}

void TCobPessoa::Assign(const TCobPessoa &s)
{
    TipoInscricao = s.TipoInscricao;
    NumeroCPFCGC = s.NumeroCPFCGC;
    Nome = s.Nome;
    EnderecoCedente = s.EnderecoCedente;
    RazaoSocial = s.RazaoSocial;
    Endereco.Assign(s.Endereco);
    ContaBancaria.Assign(s.ContaBancaria);
}

void TCobCedente::Assign(const TCobPessoa &s)
{
    TCobPessoa::Assign(s);
    // A source that is a plain TCobPessoa has none of these fields; the ones already here then
    // keep their values and are not cleared.
    if (const auto *cedente = dynamic_cast<const TCobCedente *>(&s)) {
        CodigoConvenio = cedente->CodigoConvenio;
        CodigoCedente = cedente->CodigoCedente;
        DigitoCodigoCedente = cedente->DigitoCodigoCedente;
        LinhaDigitavelRecibPagador = cedente->LinhaDigitavelRecibPagador;
        Cedente7posicoes = cedente->Cedente7posicoes;
    }
}

TCobTitulo::TCobTitulo(QObject *owner) : QObject(owner) {}

// The fields are copied one by one because a QObject cannot be copied. The walk in
// cobTituloCompacto.cpp lists the same fields, so a field added here has to be added there too, or
// compact copies lose it.
void TCobTitulo::Assign(const TCobTitulo &s)
{
    OcorrenciaOriginal = s.OcorrenciaOriginal;
    TipoOcorrencia = s.TipoOcorrencia;
    MotivoRejeicaoComando = s.MotivoRejeicaoComando;
    Cedente.Assign(s.Cedente);
    Sacado.Assign(s.Sacado);
    SacadoAvalista.Assign(s.SacadoAvalista);
    LocalPagamento = s.LocalPagamento;
    SeuNumero = s.SeuNumero;
    NossoNumero = s.NossoNumero;
    NumeroDocumento = s.NumeroDocumento;
    Carteira = s.Carteira;
    AceiteDocumento = s.AceiteDocumento;
    ImprimeComprovanteEntrega = s.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = s.ImprimeFichaRegistro;
    EspecieDocumento = s.EspecieDocumento;
    DataProcessamento = s.DataProcessamento;
    DataDocumento = s.DataDocumento;
    DataVencimento = s.DataVencimento;
    DataOcorrencia = s.DataOcorrencia;
    DataCredito = s.DataCredito;
    DataAbatimento = s.DataAbatimento;
    DataDesconto = s.DataDesconto;
    DataMoraJuros = s.DataMoraJuros;
    DataProtesto = s.DataProtesto;
    DataBaixa = s.DataBaixa;
    ValorDocumento = s.ValorDocumento;
    ValorDespesaCobranca = s.ValorDespesaCobranca;
    ValorAbatimento = s.ValorAbatimento;
    ValorDesconto = s.ValorDesconto;
    ValorMoraJuros = s.ValorMoraJuros;
    ValorIOF = s.ValorIOF;
    ValorOutrasDespesas = s.ValorOutrasDespesas;
    ValorOutrosCreditos = s.ValorOutrosCreditos;
    DescontoAbatimento = s.DescontoAbatimento;
    ValorCobrado = s.ValorCobrado;
    Instrucoes = s.Instrucoes;
    EmissaoBoleto = s.EmissaoBoleto;
    Parcela = s.Parcela;
    TipoIdentificadorBoleto = s.TipoIdentificadorBoleto;
    CobrancaRegistrada = s.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = s.GeraObsevacaoPadraoVariaveis;
}

QString TCobTitulo::DigitoNossoNumero() const
{
    const QString codigo = CobCodigoBanco(Cedente.ContaBancaria.Banco.Codigo());
    // For bank 229 the call gets "229" as the account's code and "237" as the printed one; for
    // other banks both are the same.
    return CobDespachar(codigo, codigoImpresso(codigo), TCobOperacao::CalcularDigitoNossoNumero, mensagensDigito,
                        [this](const TCobBancoClasse &banco) { return banco.CalcularDigitoNossoNumero(*this); });
}

TCobCodBar TCobTitulo::CodigoBarra()
{
    const QString codigo = CobCodigoBanco(Cedente.ContaBancaria.Banco.Codigo());
    const QString campoBanco = codigoImpresso(codigo);

    const qint64 dias = CobDiasVencimento(DataVencimento);
    // Only the lower end is refused: a factor below 1000 has no place, while days past 9999 wrap
    // round in fatorVencimento.
    if (dias < 1000)
        throw Exception(QStringLiteral("Data de vencimento inválida para o código de barras (Nosso número: %1)").arg(NossoNumero));
    if (ValorDocumento.Cents() > limiteCentavos)
        throw Exception(QStringLiteral("Valor do documento inválido para o código de barras (Nosso número: %1)").arg(NossoNumero));

    const QString campoLivre = CobDespachar(codigo, campoBanco, TCobOperacao::GetCampoLivreCodigoBarra, mensagensCampoLivre,
                                            [this](const TCobBancoClasse &banco) { return banco.GetCampoLivreCodigoBarra(*this); });
    // Set again on each read and emptied for banks other than 021. When one of the checks above
    // throws, the value of the previous read remains.
    ChaveASBACE = codigo == u"021" ? campoLivre : QString();

    const QString semDigito = campoBanco + u'9' + fatorVencimento(dias) + campoValor(ValorDocumento) + campoLivre;
    const QString geral = DigitoModulo11(semDigito, 9, false);
    // The digit is computed without itself and then inserted as the fifth character, with "0"
    // written as "1". For bank 237, factor 1000 and 12.34, the code is "2379", the digit,
    // "10000000001234" and the free field.
    return TCobCodBar(QStringView(semDigito).left(4) + (geral == u"0" ? QStringLiteral("1") : geral) + QStringView(semDigito).mid(4));
}

QString TCobTitulo::ModuloHsbc(const QString &Valor1, const QString &Valor2, const QString &Valor3)
{
    return FloatToStr(StrToFloat(Valor1) + StrToFloat(Valor2) + StrToFloat(Valor3));
}
