#include "boleto/core/U_PlugBoletoRegistro.h"

#include "boleto/core/U_BoletoArmazenado.h"
#include "boleto/core/U_BoletoDadosTitulo.h"
#include "boleto/core/UDeDadosParaJSON.h"
#include "framework/core/U_FMXUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>

namespace {

QString tr(const char *texto)
{
    return QCoreApplication::translate("PlugBoleto", texto);
}

double numero(const TDataSet &dados, const QString &coluna)
{
    const TField *campo = dados.FindField(coluna);
    return campo ? campo->AsFloat() : 0;
}

QString texto(const TDataSet &dados, const QString &coluna)
{
    const TField *campo = dados.FindField(coluna);
    return campo ? campo->AsString() : QString();
}

QString observacaoDoModelo(TDataSet &modelo)
{
    modelo.Close();
    modelo.Open();
    return modelo.Eof() ? QString() : texto(modelo, QStringLiteral("OBSERVACAO_BOLETO"));
}

// The title's integration id and its account's remittance kind, in one
// statement prepared once for the whole run.
class TGravacaoIntegracao
{
public:
    TGravacaoIntegracao()
    {
        m_update.SQL.SetText(QStringLiteral(
            "UPDATE /*PRG# 0000*/ KALDO_FIN.TITULO_RECEBER"
            "   SET ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO_PLUGBOLETO,"
            "       TIPO_REMESSA = (SELECT C.TIPO_REMESSA FROM KALDO_FIN.CONTA_CORRENTE C"
            "                        WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRENTE)"
            " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    }

    void grava(const TDataSet &titulos, const QString &idIntegracao)
    {
        m_update.ParamByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).SetAsString(idIntegracao);
        TParam &conta = m_update.ParamByName(QStringLiteral("SEQ_CONTA_CORRENTE"));
        conta.SetDataType(TFieldType::ftFloat);
        const TField *campoConta = titulos.FindField(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
        conta.SetValue(campoConta ? campoConta->Value() : QVariant());
        m_update.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
            .SetAsFloat(numero(titulos, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")));
        TTransaction transacao(m_update.Database());
        m_update.ExecSQL();
        transacao.Commit();
    }

private:
    TQuery m_update;
};

// "_dados"."_falha"[0]."_erro"."erros" as JSON text without its braces.
QString textoDaFalha(const TJson &retorno)
{
    const TJson &erros =
        MembroJson(MembroJson(PrimeiroJson(MembroJson(MembroJson(retorno, "_dados"), "_falha")), "_erro"), "erros");
    QString falha = erros.is_null() ? QString() : JsonSerializado(erros);
    falha.remove(QLatin1Char('{'));
    falha.remove(QLatin1Char('}'));
    return falha;
}

struct TResultadoRegistro
{
    QStringList erros, sucessos;
};

// A reply with an HTTP error status: the texts of the two statuses the
// service explains, our line for the others; the next title follows.
void statusDeErro(const HttpResponse &resposta, const QString &nossoNumero, const TSaidaPlugBoleto &saida,
                  TResultadoRegistro &resultado)
{
    const bool comLog = bool(saida.Log);
    if (resposta.status == 400) {
        if (comLog) {
            resultado.erros << tr("Boleto com o título nosso número ") + nossoNumero + tr(" não foi incluído. ")
                            << tr("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                                  "Convenio Número. Campos Obrigatórios. ");
        } else {
            saida.Mensagem(resposta.text());
        }
        saida.Aviso(tr(" Boleto ") + nossoNumero
                    + tr(" não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                         "Convenio Número. Campos Obrigatórios."));
    } else if (resposta.status == 403) {
        if (comLog) {
            resultado.erros << tr("Boleto com título nosso número ") + nossoNumero + tr(" não foi incluído. ")
                            << tr("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
        } else {
            saida.Aviso(tr(" Boleto ") + nossoNumero
                        + tr(" não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "));
        }
    } else {
        const QString linha = tr("Boleto com título nosso número ") + nossoNumero
                              + tr(" não foi incluído. Retorno HTTP %1.").arg(resposta.status);
        if (comLog)
            resultado.erros << linha;
        else
            saida.Aviso(linha);
    }
}

} // namespace

QString ObservacaoPlugBoleto(const QString &modelo, const TDataSet &titulos)
{
    const double sequencial = numero(titulos, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    QString t = SubstituirNumeroNota(modelo, sequencial);
    t = SubstituirNumeroPedido(t, sequencial);
    t = SubstituirCodigoClienteAgente(t, sequencial);
    // The slip run's rules of a generated slip (gerar 1, the title's value).
    t = SubstituirValorAbatimento(t, numero(titulos, QStringLiteral("DESCONTO_ABATIMENTO")), 1, 0);
    t = SubstituirValorMultaTitulo(t, numero(titulos, QStringLiteral("VALOR_MULTA")));
    return SubstituirDiasProtesto(t, numero(titulos, QStringLiteral("DIAS_PROTESTO")), 1);
}

QStringList LinhasMensagemPlugBoleto(const QString &observacao)
{
    QStringList linhas = LinhasInstrucaoBoleto(observacao, {});
    for (QString &linha : linhas)
        linha = TFMXUtils::RemoveAcento(linha);
    return linhas;
}

TJson MontaRegistrosBoletos(TDataSet &titulos, const TListaDeDadosParaJSON &lista, TDataSet &modelo)
{
    TJson registros = TJson::array();
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        TJson registro = TJson::object();
        AdicionaMembrosJSON(registro, lista, titulos, TConstrutorJSON::Registro);
        const QString observacao = ObservacaoPlugBoleto(observacaoDoModelo(modelo), titulos);
        const QStringList linhas = LinhasMensagemPlugBoleto(observacao);
        for (int i = 0; i < linhas.size(); ++i) {
            if (!linhas.at(i).isEmpty())
                registro[QStringLiteral("TituloMensagem%1").arg(i + 1, 2, 10, QLatin1Char('0')).toStdString()] =
                    JsonTexto(linhas.at(i));
        }
        registros.push_back(std::move(registro));
    }
    return registros;
}

QString MontaJsonBoletos(TDataSet &titulos, const TListaDeDadosParaJSON &lista, TDataSet &modelo)
{
    return JsonSerializado(MontaRegistrosBoletos(titulos, lista, modelo));
}

void IncluirBoletosPlugBoleto(TDataSet &titulos, TDataSet &modelo, const TSaidaPlugBoleto &saida)
{
    if (!CamposBoleto)
        throw Exception(tr("A lista de campos dos boletos não está carregada."));
    auto cliente = CriaClienteHTTPPlugBoleto();
    const TJson registros = MontaRegistrosBoletos(titulos, *CamposBoleto, modelo);
    TGravacaoIntegracao gravacao;
    TResultadoRegistro resultado;
    const QUrl lote = cliente->Endereco(CaminhoPlugBoleto::Lote);
    titulos.First();
    for (const TJson &registro : registros) {
        const QString nossoNumero = texto(titulos, QStringLiteral("NUMERO_TITULO_BANCO"));
        TJson corpo = TJson::array();
        corpo.push_back(registro);
        const HttpResponse resposta = cliente->Post(lote, JsonSerializado(corpo).toUtf8());
        if (!resposta.error.isEmpty())
            throw Exception(resposta.error);
        if (resposta.status == 200) {
            const TJson retorno = LeRetornoPlugBoleto(resposta);
            const TJson &sucesso = MembroJson(MembroJson(retorno, "_dados"), "_sucesso");
            if (sucesso.is_array() && !sucesso.empty()) {
                gravacao.grava(titulos, TextoJson(MembroJson(sucesso.front(), "idintegracao")));
                resultado.sucessos << tr("Boleto com título nosso número ") + nossoNumero + tr(" foi incluído.");
            } else {
                resultado.erros << tr("Ocorreu um erro:") + textoDaFalha(retorno);
            }
        } else if (resposta.status >= 400) {
            statusDeErro(resposta, nossoNumero, saida, resultado);
        }
        titulos.Next();
    }
    if (saida.Log) {
        if (!resultado.erros.isEmpty())
            saida.Log(resultado.erros.join(QLatin1Char('\n')), CorLogVermelho());
        if (!resultado.sucessos.isEmpty())
            saida.Log(resultado.sucessos.join(QLatin1Char('\n')), CorLogVerde());
    }
}
