/*
 * Prints one slip through the CobreBemX COM component, using the queries and values of the
 * TGeracaoBoleto it is given. The order is fixed: create the component, set the account and layout
 * defaults, fill in one document, print. The steps share the component through the CobreBemX
 * member, so neither filling step can run before it exists. Q_Impressao_Boleto_Laser must already
 * stand on the title's row, whose account keys are used to reopen the agency and observation
 * queries here. Missing image folders and unusable slip numbers are reported through m_saida and
 * end in Abort, before the print call is reached.
 */
#include "boleto/core/U_BoletoCobreBemX.h"

#include "boleto/core/U_BoletoGeracao.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Settings.h"
#include "platform/core/TField.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QDate>

namespace {

QString tr(const char *texto)
{
    return QCoreApplication::translate("TBoletoCobreBemX", texto);
}

const QString kImpresso = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
const QString kEmail = QStringLiteral("PadroesBoleto.PadroesBoletoEmail.");

QString configuracao(const char *nome)
{
    // A setting that is not there becomes empty text, so the component receives an empty property
    // and the run goes on.
    return Settings::Value(QString::fromLatin1(nome)).value_or(QString());
}

QString data(const QDate &d)
{
    // In Qt formats "MM" is the month and "mm" the minutes, so the case matters. 5 March 2024
    // gives "05/03/2024" whatever the system locale.
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

TField &campo(TQuery &q, const char *nome)
{
    return q.FieldByName(QString::fromLatin1(nome));
}

} // namespace

TBoletoCobreBemX::TBoletoCobreBemX(TSaidaCobreBemX saida) : m_saida(std::move(saida)) {}

void TBoletoCobreBemX::ImprimirBoletoCobreBemX(TGeracaoBoleto &g)
{
    // A new component for each slip, so no property set for an earlier one carries over.
    CobreBemX = CreateOleObject(QStringLiteral("CobreBemX.ContaCorrente"));
    ConfigurarCobreBemX(g);
    PreencherDocumentoCobreBemX(g);
    CobreBemX->Invoke(QStringLiteral("ImprimeBoletosSemPreview"));
}

void TBoletoCobreBemX::ConfigurarCobreBemX(TGeracaoBoleto &g)
{
    TQuery &pf = g.Q_ParametrosFinanceiro;
    // The barcode images and the logo are both looked up in this folder, so neither a missing
    // parameter row nor an empty path can be worked with. Eof is tested first because the field is
    // only meaningful on a row.
    if (pf.Eof() || campo(pf, "CAMINHO_IMAGENS_COBREBEMX").AsString().isEmpty()) {
        m_saida.Erro(tr("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "));
        Abort();
    }
    CaminhoExe = campo(pf, "CAMINHO_IMAGENS_COBREBEMX").AsString();
    // A folder of the Windows machine the component runs on, handed over as text.
    QString pasta = CaminhoExe.toString();
    // The file name is appended directly to this text, so the separator must be there exactly
    // once. Both "C:\imagens" and the same folder with a final backslash lead to
    // "C:\imagens\BannerCBX.gif". CaminhoExe keeps the path as it was stored.
    if (!pasta.endsWith(u'\\'))
        pasta += u'\\';

    TQuery &l = g.Q_Impressao_Boleto_Laser;
    TQuery &ag = g.Q_AgenciaBoleto;
    // Closed before the keys change, so that Open runs the query again for this title's account
    // and does not keep the rows of a previous one.
    ag.Close();
    ag.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(campo(l, "SEQ_CONTA_CORRENTE_DEFAULT").Value());
    ag.ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).SetValue(campo(l, "SEQ_CONTA_CORRESPONDENTE").Value());
    ag.Open();

    TComObject &c = *CobreBemX;
    QString agencia = campo(ag, "CODIGO_AGENCIA_DEFAULT").AsString();
    const QString digitoAgencia = campo(ag, "DIGITO_AGENCIA_DEFAULT").AsString().trimmed();
    // The hyphen is added only with a digit: agency "1234" and digit "5" give "1234-5", while a
    // blank digit leaves "1234".
    if (!digitoAgencia.isEmpty())
        agencia += u'-' + digitoAgencia;
    c.SetProperty(QStringLiteral("CodigoAgencia"), agencia);
    c.SetProperty(QStringLiteral("NumeroContaCorrente"), QString(campo(l, "CONTA_CORRENTE_DEFAULT").AsString() + u'-'
                                                                     + campo(l, "DIGITO_CONTA_CORRENTE_DEFAULT").AsString()));
    c.SetProperty(QStringLiteral("CodigoCedente"), campo(l, "CODIGO_CEDENTE_FORMATADO").AsString().trimmed());
    c.SetProperty(QStringLiteral("InicioNossoNumero"), QStringLiteral("1"));
    c.SetProperty(QStringLiteral("FimNossoNumero"), QStringLiteral("4"));
    c.SetProperty(QStringLiteral("ProximoNossoNumero"), QStringLiteral("2"));
    c.SetProperty(kEmail + QStringLiteral("SMTP.Servidor"), configuracao("CobreBemXSmtpServidor"));
    c.SetProperty(kEmail + QStringLiteral("SMTP.Porta"), 25);
    c.SetProperty(kEmail + QStringLiteral("SMTP.Usuario"), configuracao("CobreBemXSmtpUsuario"));
    c.SetProperty(kEmail + QStringLiteral("SMTP.Senha"), configuracao("CobreBemXSmtpSenha"));
    c.SetProperty(kEmail + QStringLiteral("URLImagensCodigoBarras"), configuracao("CobreBemXUrlImagensCodigoBarras"));
    c.SetProperty(kEmail + QStringLiteral("URLLogotipo"), configuracao("CobreBemXUrlLogotipo"));
    c.SetProperty(kEmail + QStringLiteral("PadroesEmail.Assunto"), QStringLiteral("Boleto de Cobrança"));
    c.SetProperty(kEmail + QStringLiteral("PadroesEmail.EmailFrom.Endereco"), campo(l, "EMAIL_FINANCEIRO").AsString());
    c.SetProperty(kEmail + QStringLiteral("PadroesEmail.EmailFrom.Nome"), campo(l, "NOME_EMPRESA").AsString());
    c.SetProperty(kEmail + QStringLiteral("PadroesEmail.FormaEnvio"), 0);
    c.SetProperty(kImpresso + QStringLiteral("CaminhoImagensCodigoBarras"), pasta);
    c.SetProperty(kImpresso + QStringLiteral("ArquivoLogotipo"), QString(pasta + QStringLiteral("BannerCBX.gif")));
    c.SetProperty(kImpresso + QStringLiteral("MargemSuperior"), 3);
}

void TBoletoCobreBemX::PreencherDocumentoCobreBemX(TGeracaoBoleto &g)
{
    TComObject &c = *CobreBemX;
    TQuery &l = g.Q_Impressao_Boleto_Laser;

    // Layout.
    c.Invoke(QStringLiteral("DocumentosCobranca.Clear"));
    // A bank with its own HTML gets the personalised layout, and the two properties are set
    // together because that layout is the one that uses the HTML. Every other bank falls back to
    // the standard carnet layout.
    const QString html = LayoutHTMLCobreBemX(g.Codigo_Banco);
    if (!html.isEmpty()) {
        c.SetProperty(kImpresso + QStringLiteral("LayoutBoleto"), QStringLiteral("PadraoReciboPersonalizado"));
        c.SetProperty(kImpresso + QStringLiteral("HTMLReciboPersonalizado"), html);
    } else {
        c.SetProperty(kImpresso + QStringLiteral("LayoutBoleto"), QStringLiteral("CarnetReciboTopo"));
    }

    // The document.
    TComObject &d = *c.Invoke(QStringLiteral("DocumentosCobranca.Add")).Object;
    // The number passes through the file-name filter, so the component may receive a text that
    // differs from the column.
    d.SetProperty(QStringLiteral("NumeroDocumento"), NomeArquivoValido(campo(l, "NUMERO_DOCUMENTO").AsString()));
    d.SetProperty(QStringLiteral("NomeSacado"), campo(l, "NOME_CLIENTE").AsString());
    // Only "F" selects the CPF property; any other value, null included, goes to the CNPJ one. The
    // number comes from CNPJ_CLIENTE in both cases.
    d.SetProperty(campo(l, "TIPO_INSCRICAO").AsString() == QLatin1String("F") ? QStringLiteral("CPFSacado")
                                                                                : QStringLiteral("CNPJSacado"),
                  campo(l, "CNPJ_CLIENTE").AsString());
    d.SetProperty(QStringLiteral("EnderecoSacado"), campo(l, "ENDERECO").AsString());
    d.SetProperty(QStringLiteral("BairroSacado"), campo(l, "BAIRRO").AsString());
    d.SetProperty(QStringLiteral("CidadeSacado"), campo(l, "CIDADE").AsString());
    d.SetProperty(QStringLiteral("EstadoSacado"), campo(l, "UF").AsString());
    d.SetProperty(QStringLiteral("CepSacado"), campo(l, "CEP").AsString());
    // Read once, so both dates agree even when the run passes midnight.
    const QString hoje = data(QDate::currentDate());
    d.SetProperty(QStringLiteral("DataDocumento"), hoje);
    d.SetProperty(QStringLiteral("DataProcessamento"), hoje);
    // A null due date leaves the property untouched, so no substitute date is sent.
    if (!campo(l, "DATA_VENCIMENTO").IsNull())
        d.SetProperty(QStringLiteral("DataVencimento"), data(campo(l, "DATA_VENCIMENTO").AsDateTime().date()));
    d.SetProperty(QStringLiteral("ValorDocumento"), campo(l, "VALOR").AsFloat());
    // Under "METODO_C" the daily interest is a percentage; the percentage is
    // then written 0 for every method, as the component was always given it.
    const QString mora = campo(l, "MORA_DIARIA").AsString();
    if (g.Calculo_Mora == QLatin1String("METODO_C"))
        d.SetProperty(QStringLiteral("PercentualJurosDiaAtraso"), mora);
    else
        d.SetProperty(QStringLiteral("ValorJurosDiaAtraso"), mora);
    // The same column is read as a rate or as an amount. A MULTA of "2" is 2 percent under
    // "METODO_A" and a value of 2 under any other method.
    d.SetProperty(g.Calculo_Multa == QLatin1String("METODO_A") ? QStringLiteral("PercentualMultaAtraso")
                                                               : QStringLiteral("valorMultaAtraso"),
                  campo(l, "MULTA").AsString());
    d.SetProperty(QStringLiteral("PercentualJurosDiaAtraso"), QStringLiteral("0"));
    d.SetProperty(QStringLiteral("ValorOutrosAcrescimos"), QStringLiteral("0"));
    d.SetProperty(QStringLiteral("PadroesBoleto.Demonstrativo"), QString());

    // The observation template.
    TQuery &ob = g.Q_Observacao_Banco;
    ob.Close();
    // A correspondent bank takes precedence in choosing the template. Without one the title's own
    // bank code is used as text, so 237.0 is bound as "237".
    ob.ParamByName(QStringLiteral("BANCO"))
        .SetAsString(g.Banco_Correspondente.isNull() ? FloatToStr(g.Codigo_Banco)
                                                      : VariantText::AsString(g.Banco_Correspondente));
    ob.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(campo(l, "SEQ_CONTA_CORRENTE_DEFAULT").Value());
    ob.Open();
    QString observacao;
    bool abatimentoNoModelo = false;
    // Without a row or with a null template the observation stays empty and the flag false, so the
    // deduction can still go out through ValorDesconto.
    if (!ob.Eof() && !campo(ob, "OBSERVACAO_BOLETO").IsNull()) {
        const QString modelo = campo(ob, "OBSERVACAO_BOLETO").AsString();
        // Looked for in the raw template, because the marker can no longer be relied on once the
        // variables have been replaced.
        abatimentoNoModelo = modelo.contains(QLatin1String("<valor abatimento>"));
        observacao = g.ObservacaoComVariaveis(modelo, campo(ob, "GERAR_OBS_PADRAO_VARIAVEIS").AsInteger(), 0);
    }
    ob.Close();
    // Keeps the deduction from being given twice, in the text and as a discount. With the
    // parameter at 1 and no marker in the template, DESCONTO_ABATIMENTO is sent; with the marker
    // present, or the parameter at 0 or without a row, the discount is "0".
    const bool abatimento = !g.Q_Parametros.Eof()
                            && campo(g.Q_Parametros, "DESCONTO_ABATIMENTO_BOLETO").AsInteger() == 1
                            && !abatimentoNoModelo;
    d.SetProperty(QStringLiteral("ValorDesconto"),
                  abatimento ? campo(l, "DESCONTO_ABATIMENTO").AsString() : QStringLiteral("0"));
    d.SetProperty(QStringLiteral("PadroesBoleto.InstrucoesCaixa"), observacao);
    TComObject &email = *d.Invoke(QStringLiteral("EnderecosEmailSacado.Add")).Object;
    // The name is read back from the document filled above, so this has to come after NomeSacado
    // is set.
    email.SetProperty(QStringLiteral("Nome"), d.Property(QStringLiteral("NomeSacado")));
    email.SetProperty(QStringLiteral("Endereco"), QString());
    d.SetProperty(QStringLiteral("ControleProcessamentoDocumento.Imprime"), 0);
    d.SetProperty(QStringLiteral("ControleProcessamentoDocumento.EnviaEmail"), 0);
    d.SetProperty(QStringLiteral("ControleProcessamentoDocumento.GravaRemessa"), 0);
    d.SetProperty(QStringLiteral("NossoNumero"), g.NumeroBoletoTitulo);

    // The nosso número as the component keeps it; one that is no number raises.
    const QString nossoNumero = VariantText::AsString(d.Property(QStringLiteral("NossoNumero")));
    // Emptiness is tested first because StrToFloat raises on text that is no number. A text such
    // as "0000" parses to 0 and is refused in the same way as an empty one.
    if (nossoNumero.isEmpty() || StrToFloat(nossoNumero) == 0) {
        m_saida.Erro(tr("Nosso Número em branco ou Inválido (") + nossoNumero + u')');
        Abort();
    }
    if (nossoNumero.size() < VariantText::AsFloat(c.Property(QStringLiteral("MascaraNossoNumero"))) + 1)
        d.SetProperty(QStringLiteral("CalculaDacNossoNumero"), true);
}

QString TBoletoCobreBemX::LayoutHTMLCobreBemX(double codigoBanco)
{
    // The null test in the statement makes an unknown bank and a bank without HTML look alike: no
    // row, hence empty text. The caller takes that as the sign to use the standard layout, and an
    // HTML stored as empty text has the same effect.
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT HTML_BOLETO_COBREBEMX FROM KALDO_FIN.BANCO"
                                 " WHERE CODIGO_BANCO = :CODIGO_BANCO AND HTML_BOLETO_COBREBEMX IS NOT NULL"));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsFloat(codigoBanco);
    q.Open();
    return q.Eof() ? QString() : q.FieldByName(QStringLiteral("HTML_BOLETO_COBREBEMX")).AsString();
}
