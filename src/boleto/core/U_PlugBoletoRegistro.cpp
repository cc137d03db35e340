#include "boleto/core/U_PlugBoletoRegistro.h"

#include "boleto/core/U_BoletoArmazenado.h"
#include "boleto/core/U_BoletoDadosTitulo.h"
#include "boleto/core/UDeDadosParaJSON.h"
#include "framework/core/U_FMXUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FalhaServico.h"
#include "platform/core/SqlParams.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QMap>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(PlugBoleto)
};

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

// One title of the run: its record and how the title is known.
struct TTituloRegistro
{
    double sequencial = 0;
    QString nossoNumero;
    QVariant conta;
    TJson registro;
};

// The titles' keys as one bound array, cast in the statements to the key's
// own type: a cast to numeric would cast the key instead and pass its index by.
QString listaSql(const QList<const TTituloRegistro *> &titulos)
{
    QList<qlonglong> numeros;
    numeros.reserve(titulos.size());
    for (const TTituloRegistro *t : titulos)
        numeros << qRound64(t->sequencial);
    return ListaArraySql(numeros);
}

// What the database knows of the run's titles, and what the run writes
// back: the service's integration id with its account's remittance kind,
// and the mark of a registration posted whose answer is not yet known
// (ENVIO_PLUGBOLETO). Each statement is prepared once for the whole run.
class TGravacaoIntegracao
{
public:
    // How a title stood when the run took it.
    struct Estado
    {
        QString idIntegracao;  // registered before: never posted again
        bool pendente = false; // posted before, its answer lost
    };

    TGravacaoIntegracao()
    {
        m_update.SQL.SetText(QStringLiteral(
            "UPDATE /*PRG# 0000*/ KALDO_FIN.TITULO_RECEBER"
            "   SET ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO_PLUGBOLETO, ENVIO_PLUGBOLETO = NULL,"
            "       TIPO_REMESSA = (SELECT C.TIPO_REMESSA FROM KALDO_FIN.CONTA_CORRENTE C"
            "                        WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRENTE)"
            " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
        m_desmarca.SQL.SetText(QStringLiteral(
            "UPDATE /*PRG# 0000*/ KALDO_FIN.TITULO_RECEBER SET ENVIO_PLUGBOLETO = NULL"
            " WHERE SEQUENCIAL_TITULO_RECEBER = ANY(CAST(:TITULOS AS BIGINT[]))"));
    }

    // The titles' state as it stands, in one statement that also marks
    // every title without an id or a mark as posted from now on.
    QMap<double, Estado> reserva(const QList<const TTituloRegistro *> &titulos)
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "WITH ANTES AS (SELECT SEQUENCIAL_TITULO_RECEBER, ID_INTEGRACAO_PLUGBOLETO, ENVIO_PLUGBOLETO"
            "                 FROM KALDO_FIN.TITULO_RECEBER"
            "                WHERE SEQUENCIAL_TITULO_RECEBER = ANY(CAST(:TITULOS AS BIGINT[]))"
            "                  FOR UPDATE),"
            "     MARCA AS (UPDATE KALDO_FIN.TITULO_RECEBER T SET ENVIO_PLUGBOLETO = LOCALTIMESTAMP"
            "                 FROM ANTES A"
            "                WHERE T.SEQUENCIAL_TITULO_RECEBER = A.SEQUENCIAL_TITULO_RECEBER"
            "                  AND COALESCE(A.ID_INTEGRACAO_PLUGBOLETO, '') = '' AND A.ENVIO_PLUGBOLETO IS NULL)"
            " SELECT /*PRG# 0000*/ SEQUENCIAL_TITULO_RECEBER, ID_INTEGRACAO_PLUGBOLETO,"
            "        CASE WHEN ENVIO_PLUGBOLETO IS NULL THEN 0 ELSE 1 END AS PENDENTE"
            "   FROM ANTES"));
        q.ParamByName(QStringLiteral("TITULOS")).SetAsString(listaSql(titulos));
        QMap<double, Estado> estados;
        TTransaction transacao(q.Database());
        q.Open();
        for (; !q.Eof(); q.Next()) {
            estados.insert(q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat(),
                           {q.FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).AsString().trimmed(),
                            q.FieldByName(QStringLiteral("PENDENTE")).AsInteger() == 1});
        }
        q.Close();
        transacao.Commit();
        return estados;
    }

    void grava(const TTituloRegistro &titulo, const QString &idIntegracao)
    {
        m_update.ParamByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).SetAsString(idIntegracao);
        TParam &conta = m_update.ParamByName(QStringLiteral("SEQ_CONTA_CORRENTE"));
        conta.SetDataType(TFieldType::ftFloat);
        conta.SetValue(titulo.conta);
        m_update.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(titulo.sequencial);
        TTransaction transacao(m_update.Database());
        m_update.ExecSQL();
        transacao.Commit();
    }

    // The titles' registrations are known not to have been made (refused),
    // or were never posted.
    void desmarca(const QList<const TTituloRegistro *> &titulos)
    {
        if (titulos.isEmpty())
            return;
        m_desmarca.ParamByName(QStringLiteral("TITULOS")).SetAsString(listaSql(titulos));
        TTransaction transacao(m_desmarca.Database());
        m_desmarca.ExecSQL();
        transacao.Commit();
    }

private:
    TQuery m_update, m_desmarca;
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

// A line of the log when there is one, else a warning box.
void linhaOuAviso(const QString &linha, const TSaidaPlugBoleto &saida, TResultadoRegistro &resultado)
{
    if (saida.Log)
        resultado.erros << linha;
    else
        saida.Aviso(linha);
}

// A reply with an HTTP client error status (the registration was not
// made): the texts of the two statuses the service explains, our line for
// the others; the next title follows.
void statusDeErro(const HttpResponse &resposta, const QString &nossoNumero, const TSaidaPlugBoleto &saida,
                  TResultadoRegistro &resultado)
{
    const bool comLog = bool(saida.Log);
    if (resposta.status == 400) {
        if (comLog) {
            resultado.erros << Textos::tr("Boleto com o título nosso número ") + nossoNumero + Textos::tr(" não foi incluído. ")
                            << Textos::tr("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                                  "Convenio Número. Campos Obrigatórios. ");
        } else {
            saida.Mensagem(resposta.text());
        }
        saida.Aviso(Textos::tr(" Boleto ") + nossoNumero
                    + Textos::tr(" não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                         "Convenio Número. Campos Obrigatórios."));
    } else if (resposta.status == 403) {
        if (comLog) {
            resultado.erros << Textos::tr("Boleto com título nosso número ") + nossoNumero + Textos::tr(" não foi incluído. ")
                            << Textos::tr("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
        } else {
            saida.Aviso(Textos::tr(" Boleto ") + nossoNumero
                        + Textos::tr(" não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "));
        }
    } else {
        linhaOuAviso(Textos::tr("Boleto com título nosso número ") + nossoNumero
                         + Textos::tr(" não foi incluído. Retorno HTTP %1.").arg(resposta.status),
                     saida, resultado);
    }
}

// A reply that does not tell whether the service registered the title (a
// server error, a success without its id): the title keeps its mark and is
// looked up at the service before it is posted again.
void respostaIncerta(const QString &nossoNumero, const QString &motivo, const TSaidaPlugBoleto &saida,
                     TResultadoRegistro &resultado)
{
    linhaOuAviso(QCoreApplication::translate("PlugBoleto",
                                             "Boleto com título nosso número %1 sem resposta clara do serviço de "
                                             "boletos (%2); ele será conferido com o serviço antes de ser enviado "
                                             "de novo.")
                     .arg(nossoNumero, motivo),
                 saida, resultado);
}

// Why an exchange had no answer, in the clerk's words (the transport's own
// text is in the trace): the request's subject and no "may have acted",
// which the caller's sentence says its own way.
QString semResposta(const HttpResponse &resposta, const QString &registro)
{
    TAssuntoServico assunto;
    assunto.registro = registro;
    assunto.altera = false;
    return TextoFalhaServico(FalhaResposta(resposta, TFormatoResposta::Json), assunto);
}

QString nossosNumeros(const QList<const TTituloRegistro *> &titulos)
{
    QStringList numeros;
    for (const TTituloRegistro *t : titulos)
        numeros << t->nossoNumero;
    return numeros.join(QStringLiteral(", "));
}

// The service's records of the titles whose earlier registration has no
// known answer, asked by their nosso números: the first record of the
// same nosso número, bank and account that did not fail is the title's
// registration. Returns the ids found by title; `motivo` says why the
// service could not be asked (then nothing is found).
QMap<double, QString> consultaPendentes(TClienteHTTPPlugBoleto &cliente, const QList<const TTituloRegistro *> &pendentes,
                                        QString &motivo)
{
    QStringList numeros;
    for (const TTituloRegistro *t : pendentes)
        numeros << TextoJson(MembroJson(t->registro, "TituloNossoNumero"));
    const HttpResponse resposta = cliente.Get(
        cliente.Endereco(CaminhoPlugBoleto::Boletos, ConsultaIdIntegracao(QStringLiteral("TituloNossoNumero"), numeros)));
    if (!resposta.error.isEmpty()) {
        motivo = semResposta(resposta, QCoreApplication::translate("PlugBoleto", "a consulta dos títulos"));
        return {};
    }
    if (resposta.status != 200) {
        motivo = QCoreApplication::translate("PlugBoleto", "Retorno HTTP %1").arg(resposta.status);
        return {};
    }
    TJson dados;
    try {
        dados = MembroJson(LeRetornoPlugBoleto(resposta), "_dados");
    } catch (const Exception &) {
        motivo = QCoreApplication::translate("PlugBoleto", "resposta ilegível");
        return {};
    }
    QMap<double, QString> achados;
    if (!dados.is_array())
        return achados;
    const auto mesmo = [](const TJson &servico, const TJson &nosso, const char *campo) {
        const TJson &valor = MembroJson(servico, campo);
        return valor.is_null() || TextoJson(valor) == TextoJson(MembroJson(nosso, campo));
    };
    for (const TJson &r : dados) {
        const QString id = TextoJson(MembroJson(r, "idintegracao")).trimmed();
        if (id.isEmpty() || TextoJson(MembroJson(r, "situacao")).compare(QLatin1String("FALHA"), Qt::CaseInsensitive) == 0)
            continue;
        for (const TTituloRegistro *t : pendentes) {
            if (!achados.contains(t->sequencial)
                && TextoJson(MembroJson(r, "TituloNossoNumero")) == TextoJson(MembroJson(t->registro, "TituloNossoNumero"))
                && mesmo(r, t->registro, "CedenteContaCodigoBanco") && mesmo(r, t->registro, "CedenteContaNumero")) {
                achados.insert(t->sequencial, id);
                break;
            }
        }
    }
    return achados;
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
        throw Exception(Textos::tr("A lista de campos dos boletos não está carregada."));
    auto cliente = CriaClienteHTTPPlugBoleto();
    const TJson registros = MontaRegistrosBoletos(titulos, *CamposBoleto, modelo);
    QList<TTituloRegistro> todos;
    titulos.First();
    for (const TJson &registro : registros) {
        const TField *conta = titulos.FindField(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
        todos.append({numero(titulos, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")),
                      texto(titulos, QStringLiteral("NUMERO_TITULO_BANCO")), conta ? conta->Value() : QVariant(),
                      registro});
        titulos.Next();
    }
    QList<const TTituloRegistro *> naOrdem;
    for (const TTituloRegistro &t : todos)
        naOrdem << &t;

    TGravacaoIntegracao gravacao;
    TResultadoRegistro resultado;
    const auto mostra = [&] {
        if (!saida.Log)
            return;
        if (!resultado.erros.isEmpty())
            saida.Log(resultado.erros.join(QLatin1Char('\n')), CorLogVermelho());
        if (!resultado.sucessos.isEmpty())
            saida.Log(resultado.sucessos.join(QLatin1Char('\n')), CorLogVerde());
    };

    // A title registered before is never posted again; one posted before
    // whose answer was lost is looked up at the service first, and posted
    // only when the service does not have it.
    const QMap<double, TGravacaoIntegracao::Estado> estados = gravacao.reserva(naOrdem);
    QList<const TTituloRegistro *> pendentes;
    for (const TTituloRegistro *t : naOrdem) {
        if (estados.value(t->sequencial).pendente && estados.value(t->sequencial).idIntegracao.isEmpty())
            pendentes << t;
    }
    QString motivo;
    const QMap<double, QString> achados =
        pendentes.isEmpty() ? QMap<double, QString>() : consultaPendentes(*cliente, pendentes, motivo);
    if (!motivo.isEmpty()) {
        linhaOuAviso(QCoreApplication::translate("PlugBoleto",
                                                 "Os títulos nosso número %1 foram enviados antes ao serviço de "
                                                 "boletos sem resposta, e o serviço não pôde ser consultado agora "
                                                 "(%2): eles não foram enviados de novo, para não serem incluídos "
                                                 "duas vezes. Tente mais tarde.")
                         .arg(nossosNumeros(pendentes), motivo),
                     saida, resultado);
    }
    QList<const TTituloRegistro *> aEnviar;
    for (const TTituloRegistro *t : naOrdem) {
        const TGravacaoIntegracao::Estado estado = estados.value(t->sequencial);
        if (!estado.idIntegracao.isEmpty()) {
            resultado.sucessos << QCoreApplication::translate("PlugBoleto",
                                                              "Boleto com título nosso número %1 já tem o registro %2 "
                                                              "no serviço de boletos; não foi enviado de novo.")
                                      .arg(t->nossoNumero, estado.idIntegracao);
        } else if (achados.contains(t->sequencial)) {
            gravacao.grava(*t, achados.value(t->sequencial));
            resultado.sucessos << QCoreApplication::translate("PlugBoleto",
                                                              "Boleto com título nosso número %1 já estava incluído "
                                                              "no serviço de boletos (registro %2).")
                                      .arg(t->nossoNumero, achados.value(t->sequencial));
        } else if (!estado.pendente || motivo.isEmpty()) {
            aEnviar << t;
        }
    }

    const QUrl lote = cliente->Endereco(CaminhoPlugBoleto::Lote);
    for (qsizetype i = 0; i < aEnviar.size(); ++i) {
        const TTituloRegistro &t = *aEnviar.at(i);
        // The run ends here: the titles after this one were not posted.
        const auto encerra = [&](const QString &mensagem) {
            gravacao.desmarca(aEnviar.mid(i + 1));
            mostra();
            throw Exception(mensagem);
        };
        TJson corpo = TJson::array();
        corpo.push_back(t.registro);
        const HttpResponse resposta = cliente->Post(lote, JsonSerializado(corpo).toUtf8());
        if (!resposta.error.isEmpty())
            encerra(QCoreApplication::translate("PlugBoleto",
                                                "O serviço de boletos não respondeu ao envio do título nosso número "
                                                "%1 (%2). Ele será conferido com o serviço antes de ser enviado de "
                                                "novo.")
                        .arg(t.nossoNumero, semResposta(resposta, QString())));
        if (resposta.status == 200) {
            TJson retorno;
            try {
                retorno = LeRetornoPlugBoleto(resposta);
            } catch (const Exception &) {
                encerra(QCoreApplication::translate("PlugBoleto",
                                                    "O serviço de boletos respondeu ao envio do título nosso número "
                                                    "%1 com um retorno que não pôde ser lido. Ele será conferido com "
                                                    "o serviço antes de ser enviado de novo.")
                            .arg(t.nossoNumero));
            }
            const TJson &sucesso = MembroJson(MembroJson(retorno, "_dados"), "_sucesso");
            const QString id = TextoJson(MembroJson(PrimeiroJson(sucesso), "idintegracao")).trimmed();
            if (!id.isEmpty()) {
                gravacao.grava(t, id);
                resultado.sucessos << Textos::tr("Boleto com título nosso número ") + t.nossoNumero + Textos::tr(" foi incluído.");
            } else if (sucesso.is_array() && !sucesso.empty()) {
                respostaIncerta(t.nossoNumero,
                                QCoreApplication::translate("PlugBoleto", "registro sem identificação"), saida,
                                resultado);
            } else {
                gravacao.desmarca({&t});
                resultado.erros << Textos::tr("Ocorreu um erro:") + textoDaFalha(retorno);
            }
        } else if (resposta.status >= 400 && resposta.status < 500) {
            gravacao.desmarca({&t});
            statusDeErro(resposta, t.nossoNumero, saida, resultado);
        } else {
            respostaIncerta(t.nossoNumero,
                            QCoreApplication::translate("PlugBoleto", "Retorno HTTP %1").arg(resposta.status), saida,
                            resultado);
        }
    }
    mostra();
}
