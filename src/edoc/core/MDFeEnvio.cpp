#include "edoc/core/MDFeEnvio.h"
#include "edoc/core/ConsultasTX2.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RetornoConsulta.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QRegularExpression>

namespace {

const QString kCamposConsulta = QStringLiteral(
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,");

QString mensagem(const std::exception &e)
{
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}

QString numeroMDFe(const TDataSet &q)
{
    return QString::number(q.FieldByName(QStringLiteral("NUMERO_MDFE")).AsLargeInt());
}

const char *const kSqlNotaPendente = R"(/*PRG# 9038*/
select m.numero_mdfe
  from kaldo_fis.mdfe m
  join kaldo_mat.nota_saida n on n.sequencial_romaneio = m.sequencial_romaneio
  join kaldo_nfe.nota_fiscal f on f.id_nota_fiscal = n.id_nota_fiscal
 where m.id_mdfe in (select c.numero from kaldo.clausula_in c where c.chave = 1)
   and f.situacao not in ('A', 'T', 'C')
   and not (f.situacao = 'D' and coalesce(f.forma_emissao, 0) = 2)
 order by m.numero_mdfe, f.numero_documento
 limit 1)";

} // namespace

TFormaEmissao formaEmissaoMDFe(int indiceCombo, const QString &motivoContingencia)
{
    TFormaEmissao forma;
    if (indiceCombo == 1) {
        forma.codigo = 2;
        forma.descricao = QStringLiteral("CONTINGENCIA");
    } else {
        forma.codigo = 1;
        forma.descricao = QStringLiteral("NORMAL");
    }
    forma.MotivoContingencia = motivoContingencia;
    return forma;
}

QStringList chavesRetornoEnvioMDFe(const QString &retorno, const QString &delimitador)
{
    static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
    QStringList chaves;
    for (const QString &linha : retorno.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
        const QStringList campos = delimitador.isEmpty() ? QStringList{linha} : linha.split(delimitador);
        QString chave;
        for (const QString &campo : campos) {
            if (chave44.match(campo.trimmed()).hasMatch()) {
                chave = campo.trimmed();
                break;
            }
        }
        if (chave.isEmpty()) {
            // A line whose batch number or key holds "999" would be read as
            // starting with the key, so this rule only stands in when no
            // field has the 44 digits of a key.
            QString resto = linha;
            if (!linha.contains(QLatin1String("999")) && !UpperAscii(linha).contains(QStringLiteral("CONTINGÊNCIA"))) {
                const int pos = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
                resto = pos < 0 ? QString() : resto.mid(pos + delimitador.size());
            }
            const int fim = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
            chave = fim < 0 ? QString() : resto.left(fim);
        }
        if (!chave.isEmpty())
            chaves << chave;
    }
    return chaves;
}

QVariant mdfeComNotaPendente()
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kSqlNotaPendente));
    q.Open();
    return q.IsEmpty() ? QVariant() : QVariant(q.FieldByName(QStringLiteral("numero_mdfe")).AsLargeInt());
}

bool mdfeForaDaSituacao(const QString &situacao)
{
    TQuery q;
    q.SQL.Add(QStringLiteral("/*PRG# 9038*/ select count(*) quantidade from kaldo_fis.mdfe m"
                             " where m.id_mdfe in (select c.numero from kaldo.clausula_in c where c.chave = 1)"
                             "   and m.situacao_mdfe <> :situacao"));
    q.ParamByName(QStringLiteral("situacao")).SetAsString(situacao);
    q.Open();
    return q.FieldByName(QStringLiteral("quantidade")).AsInteger() > 0;
}

TEnvioMDFe::TEnvioMDFe(ManagerClient &manager, Log exibirLog, Configurar configurarManager)
    : m_manager(manager), m_log(std::move(exibirLog)), m_configurar(std::move(configurarManager))
{
    numeracaoAutomatica = [this](const QString &tipo) { return numeracaoDoManager(tipo); };
    m_formaEmissao.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set forma_emissao = cast(:codigo as smallint),"
        " contingencia_data = case when cast(:codigo as smallint) = 2 then kaldo.sysdate() end,"
        " contingencia_justificativa = case when cast(:codigo as smallint) = 2 then cast(:justificativa as text) end"
        " where id_mdfe = :id_mdfe"));
    m_processamento.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'P', usuario_transmissao = trim(upper(session_user))"
        " where id_mdfe = :id_mdfe"));
    m_xml.SQL.Add(QStringLiteral("/*PRG# 9038*/ update kaldo_fis.mdfe set arquivo_mdfe = :xml where id_mdfe = :id_mdfe"));
    m_xmlSeVazio.SQL.Add(QStringLiteral("/*PRG# 9038*/ update kaldo_fis.mdfe set arquivo_mdfe = :xml"
                                        " where id_mdfe = :id_mdfe and coalesce(arquivo_mdfe, '') = ''"));
    m_autorizada.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'A',"
        " data_autorizacao = to_timestamp(nullif(trim(:data), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0),"
        " numero_protocolo = :protocolo where id_mdfe = :id_mdfe"));
    m_encerrada.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'E',"
        " data_encerramento = to_timestamp(nullif(trim(:data), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0),"
        " numero_protocolo_encerramento = :protocolo, usuario_encerramento = upper(session_user)"
        " where id_mdfe = :id_mdfe"));
    m_denegado.SQL.Add(QStringLiteral("/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'G' where id_mdfe = :id_mdfe"));
    m_cancelado.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'C', usuario_cancelamento = upper(session_user),"
        " xml_cancelamento = :xml,"
        " data_cancelamento = to_timestamp(nullif(trim(:data), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0)"
        " where id_mdfe = :id_mdfe"));
    m_digitacao.SQL.Add(QStringLiteral(
        "/*PRG# 9038*/ update kaldo_fis.mdfe set situacao_mdfe = 'D', forma_emissao = 1 where id_mdfe = :id_mdfe"));
    m_habilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.enable_replication_mode()"));
    m_desabilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.disable_replication_mode()"));
}

int TEnvioMDFe::PrepareCount() const
{
    int total = m_gerador.PrepareCount();
    for (const TQuery *q : {&m_formaEmissao, &m_processamento, &m_xml, &m_xmlSeVazio, &m_autorizada, &m_encerrada,
                            &m_denegado, &m_cancelado, &m_digitacao})
        total += q->PrepareCount();
    return total;
}

QString TEnvioMDFe::numeracaoDoManager(const QString &tipo)
{
    const QString t = tipo.toUpper();
    if (t != QLatin1String("NFCE") && t != QLatin1String("NFE") && t != QLatin1String("MDFE") && t != QLatin1String("CTE"))
        return {};
    const QString resposta = m_manager.get(QStringLiteral("/ManagerAPIWeb/") + t.toLower() + QStringLiteral("/modo?GetConfig=1"));
    for (const QString &linha : resposta.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
        const int eq = linha.indexOf(QLatin1Char('='));
        if (eq > 0 && linha.left(eq) == QLatin1String("NumeroAutomatico"))
            return linha.mid(eq + 1);
    }
    return {};
}

// A plain block: the update and its commit.
void TEnvioMDFe::executar(TQuery &q, const QString &lead)
{
    ConsultasTX2::executarComLead(q, lead);
}

// Enable, update, disable and commit as one transaction; on failure the
// transaction is rolled back and the mode is off again.
void TEnvioMDFe::emModoReplicacao(TQuery &q)
{
    TDatabase &db = q.Database();
    try {
        TTransaction transaction(db);
        m_habilitarReplicacao.ExecSQL();
        q.ExecSQL();
        m_desabilitarReplicacao.ExecSQL();
        transaction.Commit();
    } catch (...) {
        // The rollback undoes the switch with the update; when the failure
        // came inside a transaction of the caller the switch is put off here.
        try {
            if (!db.InFailedTransaction())
                m_desabilitarReplicacao.ExecSQL();
        } catch (...) {
        }
        throw;
    }
}

void TEnvioMDFe::setarFormaEmissaoMDFe(TMDFe &mdfe)
{
    mdfe.descricaoFormaEmissao = formaEmissao.descricao;
    m_formaEmissao.ParamByName(QStringLiteral("codigo")).SetAsInteger(formaEmissao.codigo);
    m_formaEmissao.ParamByName(QStringLiteral("justificativa")).SetAsString(formaEmissao.MotivoContingencia);
    m_formaEmissao.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(mdfe.id_mdfe);
    executar(m_formaEmissao, QStringLiteral("Problemas ao setar a forma de Emissão do MDFe! "));
}

void TEnvioMDFe::setarSituacaoMDFeProcessamento(qlonglong idMdfe)
{
    m_processamento.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    executar(m_processamento, QStringLiteral("Problemas ao setar a MDFe em processamento\r"));
}

void TEnvioMDFe::setarSituacaoMDFeAutorizada(const TRetornoManager &r)
{
    m_autorizada.ParamByName(QStringLiteral("data")).SetAsString(r.dataAutorizacao);
    m_autorizada.ParamByName(QStringLiteral("protocolo")).SetAsString(r.protocolo);
    m_autorizada.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(qlonglong(r.id_documento));
    executar(m_autorizada, QStringLiteral("Problemas ao setar a MDFe para Autorizada\r"));
}

void TEnvioMDFe::setarSituacaoMDFeEncerrada(const TRetornoManager &r)
{
    m_encerrada.ParamByName(QStringLiteral("data")).SetAsString(r.dataEncerramento);
    m_encerrada.ParamByName(QStringLiteral("protocolo")).SetAsString(r.protocoloEncerramento);
    m_encerrada.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(qlonglong(r.id_documento));
    executar(m_encerrada, QStringLiteral("Problemas ao setar a MDFe para Encerrada\r"));
}

void TEnvioMDFe::setarSituacaoMDFeDenegado(qlonglong idMdfe)
{
    m_denegado.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    try {
        emModoReplicacao(m_denegado);
    } catch (const std::exception &e) {
        throw Exception(mensagem(e));
    }
}

void TEnvioMDFe::setarSituacaoMDFeCancelado(qlonglong idMdfe, const QString &chave)
{
    try {
        const TRetornoManager consulta = consultarMDFe(chave, idMdfe);
        m_cancelado.ParamByName(QStringLiteral("xml")).SetAsString(consultarXMLCancelamentoMDFe(chave));
        m_cancelado.ParamByName(QStringLiteral("data")).SetAsString(consulta.dataCancelamento);
        m_cancelado.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
        emModoReplicacao(m_cancelado);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Problemas ao setar a MDFe Cancelado\r") + mensagem(e));
    }
}

void TEnvioMDFe::setarSituacaoMDFeDigitacao(qlonglong idMdfe)
{
    m_digitacao.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    executar(m_digitacao, QStringLiteral("Problemas ao setar a MDFe em digitação\r"));
}

void TEnvioMDFe::gravarXMLMDFe(const TRetornoManager &r)
{
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = m_manager.get(QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=")
                                + ManagerClient::valor(r.chaveAcesso));
            if (ManagerClient::validaExceptionSemRetornarExcecao(xml))
                xml = QStringLiteral("  ");
        } catch (const std::exception &) {
            xml.clear();
        }
    }
    if (xml.isEmpty())
        return;
    // The blanks of an EXCEPTION answer mark an XML the manager did not
    // give; they never overwrite one stored before (a manifest back in
    // processing keeps its authorised XML).
    TQuery &q = xml.trimmed().isEmpty() ? m_xmlSeVazio : m_xml;
    q.ParamByName(QStringLiteral("xml")).SetAsString(xml);
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(qlonglong(r.id_documento));
    executar(q, QStringLiteral("Problemas ao setar o XML no MDFe!\r"));
}

QString TEnvioMDFe::consultarXMLCancelamentoMDFe(const QString &chave)
{
    try {
        const QString resposta = m_manager.get(
            QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe&Filtro=chave=")
            + ManagerClient::valor(chave));
        m_manager.validaException(resposta);
        QString xml = resposta.mid(9);
        const QString fim = QStringLiteral("</procCancMDFe>");
        const int at = xml.indexOf(fim);
        if (at >= 0)
            xml.truncate(at + fim.size());
        return xml;
    } catch (const std::exception &) {
        return {};
    }
}

void TEnvioMDFe::descartarMDFe(const QString &chave)
{
    try {
        const QString resposta = m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/mdfe/descarta"),
                                                      {{QStringLiteral("chaveNota"), chave}}, true);
        m_manager.validaException(resposta);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Problemas ao descartar MDFe do Manager e-Doc!") + mensagem(e));
    }
}

TRetornoManager TEnvioMDFe::consultarMDFe(const QString &chave, qlonglong idMdfe)
{
    if (m_configurar)
        m_configurar(QVariant());
    const QString resposta = m_manager.get(QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=") + kCamposConsulta
                                           + QStringLiteral("dtencerramento,nprotenc,nlote&Filtro=chave=")
                                           + ManagerClient::valor(chave));
    return lerRetornoConsulta(resposta, double(idMdfe), m_manager.delimitador(), TAbaEdoc::MDFe, descricaoSituacao);
}

TRetornoManager TEnvioMDFe::obterRetornoManager(qlonglong idMdfe, const QString &chave, const QString &modo,
                                                bool consultar, const QString &retorno)
{
    try {
        const TRetornoManager lido = consultar ? consultarMDFe(chave, idMdfe)
                                               : lerRetornoConsulta(retorno, double(idMdfe), m_manager.delimitador(),
                                                                    TAbaEdoc::MDFe, descricaoSituacao);
        TRetornoManager r;
        r.protocolo = lido.protocolo;
        r.chaveAcesso = lido.chaveAcesso;
        r.digitoChaveAcesso = lido.digitoChaveAcesso;
        r.codigoRetorno = lido.codigoRetorno;
        r.descricaoRetorno = lido.descricaoRetorno;
        r.situacao = lido.situacao;
        r.descricaoSituacao = lido.descricaoSituacao;
        r.eMailEnviado = lido.eMailEnviado;
        r.destinatariosEmail = lido.destinatariosEmail;
        r.descricaoFormaEmissao = lido.descricaoFormaEmissao;
        r.dataCancelamento = lido.dataCancelamento;
        r.dataAutorizacao = lido.dataAutorizacao;
        r.serie_documento = lido.serie_documento;
        r.numero_documento = lido.numero_documento;
        r.xmlDestinatario = lido.xmlDestinatario;
        r.EPEC = lido.EPEC;
        r.dataEncerramento = lido.dataEncerramento;
        r.protocoloEncerramento = lido.protocoloEncerramento;
        r.retorno_completo = lido.retorno_completo;
        r.id_documento = double(idMdfe);
        aplicarRetornoContingencia(r, modo, consultar ? lido.retorno_completo : retorno);
        return r;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") + mensagem(e));
    }
}

void TEnvioMDFe::aplicarRetornoMDFe(const TRetornoManager &r, bool descartar)
{
    gravarXMLMDFe(r);
    const qlonglong id = qlonglong(r.id_documento);
    if (r.situacao == QLatin1String("E"))
        setarSituacaoMDFeEncerrada(r);
    else if (r.situacao == QLatin1String("A"))
        setarSituacaoMDFeAutorizada(r);
    else if (r.situacao == QLatin1String("G"))
        setarSituacaoMDFeDenegado(id);
    else if (r.situacao == QLatin1String("C"))
        setarSituacaoMDFeCancelado(id, r.chaveAcesso);
    else if (r.situacao == QLatin1String("P"))
        setarSituacaoMDFeProcessamento(id);
    else if (r.situacao == QLatin1String("D") && descartar) {
        setarSituacaoMDFeDigitacao(id);
        descartarMDFe(r.chaveAcesso);
    }
}

void TEnvioMDFe::exibirRetornoMDFe(const TRetornoManager &r)
{
    const QString &s = r.situacao;
    const QString inicio = QStringLiteral("MDFe: ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    const QString texto = inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    if (s == QLatin1String("C") || (s == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("CONTINGENCIA")))
        m_log(inicio + r.descricaoRetorno, CoresLog::Sucesso);
    else if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        m_log(texto, CoresLog::Falha);
    else if (s == QLatin1String("A") || s == QLatin1String("E"))
        m_log(texto, CoresLog::Sucesso);
    else
        m_log(texto, CoresLog::Passo);
}

TRetornoManager TEnvioMDFe::enviarLoteMDFe(TDataSet &selecao)
{
    try {
        if (numeracaoAutomatica && numeracaoAutomatica(QStringLiteral("MDFE")) == QLatin1String("1"))
            throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r"
                                           "      automática ativa no ManagerEdoc."));
        m_log(QStringLiteral("Montando lote de envio MDFe..."), CoresLog::Passo);
        const qlonglong lote = qlonglong(ProximoSequencial(QStringLiteral("kaldo_fis.sq_mdfe_numero_lote")));
        TTX2Lote batch;
        QString numero;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            TMDFe mdfe;
            mdfe.id_mdfe = selecao.FieldByName(QStringLiteral("ID_MDFE")).AsLargeInt();
            numero = numeroMDFe(selecao);
            setarFormaEmissaoMDFe(mdfe);
            setarSituacaoMDFeProcessamento(mdfe.id_mdfe);
            m_gerador.gerarMDFe(mdfe, lote, parametrosTX2);
            batch.AddBlock(mdfe.MDFe);
            m_log(QStringLiteral("MDFe ") + numero + QStringLiteral(" adicionado ao lote."), CoresLog::Passo);
        }

        m_log(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), CoresLog::Passo);
        const QString resposta =
            m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/mdfe/envia"), {{QStringLiteral("arquivo"), batch.Text()}}, true);
        m_logKaldo.Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                                        TextoLogRetorno(QStringLiteral("Retorno MDFE - "), numero, resposta));
        m_manager.validaException(resposta);

        QString respostas;
        QString inicioRespostas;  // what the log keeps of them: the first 1800 characters
        for (const QString &chave : chavesRetornoEnvioMDFe(resposta, m_manager.delimitador())) {
            const QString consulta = m_manager.get(
                QStringLiteral("/ManagerAPIWeb/mdfe/consulta?Campos=") + kCamposConsulta
                + QStringLiteral("dtEncerramento,nprotenc,nlote&Filtro=chave=") + ManagerClient::valor(chave));
            respostas += consulta + QStringLiteral("\r\n");
            if (inicioRespostas.size() < 1800)
                inicioRespostas = QString(inicioRespostas + consulta + QStringLiteral("\r\n")).left(1800);
            m_logKaldo.Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                                            TextoLogRetorno(QStringLiteral("Consulta MDFE - "), numero, inicioRespostas));
        }

        TRetornoManager ultimo;
        const QString &delim = m_manager.delimitador();
        for (const QString &linha : respostas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            qlonglong id = 0;
            try {
                const QStringList campos = linha.split(delim);
                const QString chave = campos.value(1);
                bool achou = false;
                for (selecao.First(); !selecao.Eof(); selecao.Next()) {
                    if (selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString() == chave && !chave.isEmpty()) {
                        achou = true;
                        break;
                    }
                }
                if (!achou)
                    continue;
                id = selecao.FieldByName(QStringLiteral("ID_MDFE")).AsLargeInt();
                TRetornoManager r = obterRetornoManager(id, selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString(),
                                                        formaEmissao.descricao, false, linha);
                aplicarRetornoMDFe(r, false);
                exibirRetornoMDFe(r);
                ultimo = r;
            } catch (const std::exception &e) {
                if (id != 0) {
                    try {
                        TMDFe mdfe;
                        mdfe.id_mdfe = id;
                        setarFormaEmissaoMDFe(mdfe);
                    } catch (...) {
                    }
                }
                m_log(mensagem(e), CoresLog::Falha);
            }
        }
        return ultimo;
    } catch (const std::exception &e) {
        throw Exception(mensagem(e));
    }
}

TRetornoManager TEnvioMDFe::resolverMDFe(qlonglong idMdfe, const QString &chave, const QString &numero)
{
    TRetornoManager r;
    try {
        m_log(QStringLiteral("Consultando MDFe ..."), CoresLog::Passo);
        r = consultarMDFe(chave, idMdfe);
        static const QStringList pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                              QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
        if (!pendentes.contains(r.situacao)) {
            if (r.descricaoRetorno.isEmpty())
                r.descricaoRetorno = QStringLiteral("MDFe Resolvido, faça as correções e transmita novamente");
        } else {
            try {
                m_log(QStringLiteral("Setando parâmetros ..."), CoresLog::Passo);
                m_log(QStringLiteral("Resolvendo MDFe..."), CoresLog::Passo);
                const QString resposta = m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/mdfe/resolve"),
                                                              {{QStringLiteral("chaveNota"), chave}}, true);
                m_logKaldo.Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                                                TextoLogRetorno(QStringLiteral("Resolve MDFE - "), numero, resposta));
                m_manager.validaException(resposta);
            } catch (const std::exception &e) {
                const QString texto = mensagem(e);
                setarSituacaoMDFeDigitacao(idMdfe);
                // The manager did not know the manifest: nothing to discard.
                if (!texto.contains(QLatin1String("EspdManCTeHandleNotFoundException")))
                    descartarMDFe(chave);
                throw;
            }
            r = obterRetornoManager(idMdfe, chave, QString(), true, QString());
        }
        m_log(QStringLiteral("Processando retorno..."), CoresLog::Passo);
        aplicarRetornoMDFe(r, true);
        exibirRetornoMDFe(r);
    } catch (const std::exception &e) {
        m_log(mensagem(e), CoresLog::Falha);
    }
    return r;
}
