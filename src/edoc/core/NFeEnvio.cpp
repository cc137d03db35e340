#include "edoc/core/NFeEnvio.h"
#include "edoc/core/ConsultasTX2.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RetornoConsulta.h"
#include "edoc/core/TextoRetorno.h"
#include "edoc/core/TX2Writer.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TDataSet.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

namespace {

const QColor kPasso(0, 0, 0);
const QColor kSucesso(0, 128, 0);
const QColor kFalha(255, 0, 0);

const QString kCamposConsulta = QStringLiteral(
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,numero,serie,nprotcanc");
const QString kCamposConsultaLote = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario");

// The dates of the manager's answers ("dd/mm/yyyy hh:mm:ss") are read by
// the database; an empty one is NULL.
const char *const kDataManager = "to_timestamp(nullif(trim(cast(:%1 as text)), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0)";

QString dataManager(const char *parametro)
{
    return QString::fromLatin1(kDataManager).arg(QLatin1String(parametro));
}

QString tr(const char *texto)
{
    return QCoreApplication::translate("TEnvioNFe", texto);
}

QStringList linhas(const QString &texto)
{
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
}

// The access key of a batch consult line: the text between its first two
// "|", whatever the console's delimiter.
QString chaveDaLinha(const QString &linha)
{
    return linha.section(QLatin1Char('|'), 1, 1);
}

bool emContingencia(const QString &modo)
{
    static const QStringList modos = {QStringLiteral("FS-DA"), QStringLiteral("DPEC"), QStringLiteral("SCAN"),
                                      QStringLiteral("EPEC")};
    return modos.contains(modo);
}

} // namespace

QString justificativaCancelamentoNota(const QString &informada, const QVariant &daNota)
{
    if (!informada.trimmed().isEmpty())
        return informada;
    return daNota.isNull() ? tr("Erro na Digitação da Nota Fiscal") : daNota.toString();
}

TStatusServicoNFe lerStatusServicoNFe(const QString &retorno)
{
    using namespace TextoRetorno;
    QString texto = QString(retorno).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();
    TStatusServicoNFe s;
    texto = aposMarcador(texto, QStringLiteral("AMBIENTE="));
    s.ambiente = semSeparadores(antesDoMarcador(texto, QStringLiteral("MODOATUAL")));
    texto = aposMarcador(texto, QStringLiteral("MODOATUAL="));
    s.modo = semSeparadores(antesDoMarcador(texto, QStringLiteral("SCAN=")));
    texto = aposMarcador(texto, QStringLiteral("SCAN="), 4);
    s.scan = semSeparadores(antesDoMarcador(texto, QStringLiteral("NORMAL=")));
    texto = aposMarcador(texto, QStringLiteral("NORMAL="), 4);
    s.sefaz = semSeparadores(antesDoMarcador(texto, QString::fromUtf8("[Estatística]")));
    return s;
}

int posicaoModoNFe(const QString &modo)
{
    static const QHash<QString, int> posicoes = {{QStringLiteral("Normal"), 0}, {QStringLiteral("FSDA"), 1},
                                                 {QStringLiteral("FS"), 1},     {QStringLiteral("SVCAN"), 2},
                                                 {QStringLiteral("SVCRS"), 2},  {QStringLiteral("EPEC"), 3}};
    return posicoes.value(modo, -1);
}

QString palavraModoNFe(const QString &nome)
{
    if (nome == QLatin1String("FS-DA"))
        return QStringLiteral("FSDA");
    if (nome == QLatin1String("SVC-AN"))
        return QStringLiteral("SVCAN");
    if (nome == QLatin1String("SVC-RS"))
        return QStringLiteral("SVCRS");
    return nome;
}

TEnvioNFe::TEnvioNFe(ManagerClient &manager, Log exibirLog, TGeradorNFeTX2 &gerador, TSituacaoNFe &situacao)
    : m_manager(manager), m_log(std::move(exibirLog)), m_gerador(gerador), m_situacao(situacao)
{
    numeracaoAutomatica = [this](const QString &tipo) { return numeracaoDoManager(tipo); };
    m_formaEmissao.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ select kaldo_nfe_pkg_nota_fiscal.setarformaemissao(cast(:p_id_nota as numeric),"
        " cast(:p_forma_emissao as numeric), cast(:p_justificativa as text))"));
    m_regraTransportadora.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ select kaldo_nfe_pkg_nota_fiscal.validaregratransportadora(cast(:id_nota as numeric))"));
    m_processamento.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set situacao = 'P', usuario_transmissao = trim(upper(session_user))"
        " where id_nota_fiscal = cast(:id_nota as bigint)"));
    m_autorizada.SQL.Add(QStringLiteral("/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set situacao = 'A',"
                                        " data_autorizacao = %1, numero_protocolo = cast(:numero_protocolo as text)"
                                        " where id_nota_fiscal = cast(:id_nota as bigint)")
                             .arg(dataManager("data_autorizacao")));
    m_xml.SQL.Add(QStringLiteral("/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set arquivo_nfe = cast(:xml as text)"
                                 " where id_nota_fiscal = cast(:id_nota as bigint)"));
    m_xmlSeVazio.SQL.Add(QStringLiteral("/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set arquivo_nfe = cast(:xml as text)"
                                        " where id_nota_fiscal = cast(:id_nota as bigint)"
                                        " and coalesce(arquivo_nfe, '') = ''"));
    m_denegada.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ select kaldo_nfe_pkg_nota_fiscal.denegar_nfe_facade(cast(:id_nota as numeric))"));
    m_cancelada.SQL.Add(QStringLiteral("/*PRG# 9035*/ update kaldo_nfe.nota_fiscal"
                                       " set xml_cancelamento = cast(:xmlCancelamento as text),"
                                       " numero_protocolo_cancelamento = cast(:numero_protocolo as text),"
                                       " situacao = 'C', data_cancelamento = %1"
                                       " where id_nota_fiscal = cast(:id_nota_fiscal as bigint)")
                            .arg(dataManager("data_cancelamento")));
    m_cancelarNota.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ select kaldo_pkg_kaldo.set_usuario(cast(session_user as text)),"
        " kaldo_nfe_pkg_nota_fiscal.cancelar_nfe(cast(:id_nota_fiscal as numeric), cast(:reimprime_nota as numeric),"
        " cast(:justificativa as text), %1, cast(:motivo_cancelamento as text), cast(:id_recepcao_fisica as text),"
        " cast(:sequencia_pedido_destino as text))")
                               .arg(dataManager("data_cancelamento")));
    m_justificativaNota.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ select justificativa_cancelamento from kaldo_nfe.nota_fiscal"
        " where id_nota_fiscal = cast(:id_nota as bigint)"));
    m_habilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.enable_replication_mode()"));
    m_desabilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.disable_replication_mode()"));
}

int TEnvioNFe::PrepareCount() const
{
    int total = m_gerador.PrepareCount() + m_situacao.PrepareCount();
    for (const TQuery *q : {&m_formaEmissao, &m_regraTransportadora, &m_processamento, &m_autorizada, &m_xml,
                            &m_xmlSeVazio, &m_denegada, &m_cancelada, &m_cancelarNota, &m_justificativaNota})
        total += q->PrepareCount();
    return total;
}

QString TEnvioNFe::numeracaoDoManager(const QString &tipo)
{
    const QString resposta =
        m_manager.get(QStringLiteral("/ManagerAPIWeb/") + tipo.toLower() + QStringLiteral("/modo?GetConfig=1"));
    for (const QString &linha : linhas(resposta)) {
        const int eq = int(linha.indexOf(QLatin1Char('=')));
        if (eq > 0 && linha.left(eq) == QLatin1String("NumeroAutomatico"))
            return linha.mid(eq + 1);
    }
    return {};
}

qlonglong TEnvioNFe::gerarNumeroLoteNFe(QStringList &lote)
{
    const qlonglong numero = qlonglong(ProximoSequencial(QStringLiteral("kaldo_nfe.sq_numero_lote")));
    lote << QStringLiteral("NumLote=") + QString::number(numero);
    return numero;
}

void TEnvioNFe::validarRegraTransportadora(qlonglong idNota)
{
    m_regraTransportadora.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    ConsultasTX2::executarComLead(m_regraTransportadora, tr("Problemas na Validação\r"));
}

void TEnvioNFe::setarFormaEmissaoNFe(qlonglong idNota, int forma, const QString &justificativa)
{
    m_formaEmissao.ParamByName(QStringLiteral("p_id_nota")).SetAsLargeInt(idNota);
    m_formaEmissao.ParamByName(QStringLiteral("p_forma_emissao")).SetAsInteger(forma);
    m_formaEmissao.ParamByName(QStringLiteral("p_justificativa")).SetAsString(justificativa);
    ConsultasTX2::executarComLead(m_formaEmissao, QString());
}

void TEnvioNFe::aplicarFormaEmissaoNFe(TNFe &nfe)
{
    nfe.descricaoFormaEmissao = formaEmissao.descricao;
    try {
        setarFormaEmissaoNFe(nfe.id_nota, formaEmissao.codigo, formaEmissao.MotivoContingencia);
    } catch (const std::exception &e) {
        throw Exception(tr("Problemas ao setar a forma de Emissão para Contingência! ") + MessageOf(e));
    }
}

void TEnvioNFe::setarSituacaoNFeProcessamento(qlonglong idNota)
{
    m_processamento.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    ConsultasTX2::executarComLead(m_processamento, tr("Problemas ao setar a NFe em processamento\r"));
}

void TEnvioNFe::setarSituacaoNFeAutorizada(const TRetornoManager &r)
{
    if (r.situacao != QLatin1String("A"))
        return;
    m_autorizada.ParamByName(QStringLiteral("data_autorizacao")).SetAsString(r.dataAutorizacao);
    m_autorizada.ParamByName(QStringLiteral("numero_protocolo")).SetAsString(r.protocolo);
    m_autorizada.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(qlonglong(r.id_documento));
    ConsultasTX2::executarComLead(m_autorizada, tr("Problemas ao setar a NFe para Autorizada\r"));
}

void TEnvioNFe::gravarXMLNFe(const TRetornoManager &r)
{
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = m_manager.get(QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + ManagerClient::valor(r.chaveAcesso));
            if (ManagerClient::validaExceptionSemRetornarExcecao(xml))
                xml.clear();
        } catch (const std::exception &) {
            // A failed download does not fail the authorisation.
            xml.clear();
        }
    }
    // Two blanks mark an XML the manager did not give; they never overwrite
    // one stored before (an authorised invoice back in processing after a
    // refused cancellation keeps its XML).
    if (xml.isEmpty())
        xml = QStringLiteral("  ");
    TQuery &q = xml.trimmed().isEmpty() ? m_xmlSeVazio : m_xml;
    q.ParamByName(QStringLiteral("xml")).SetAsString(xml);
    q.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(qlonglong(r.id_documento));
    TTransaction transaction(q.Database());
    q.ExecSQL();
    transaction.Commit();
}

void TEnvioNFe::setarSituacaoNFeDigitacao(qlonglong idNota)
{
    m_situacao.setarSituacaoNFeDigitacao(idNota);
}

void TEnvioNFe::setarSituacaoNFeDenegada(qlonglong idNota)
{
    m_denegada.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    ConsultasTX2::executarComLead(m_denegada, tr("Problemas ao setar a situação da NFe para Denegada!\r"));
}

QString TEnvioNFe::buscarXMLCancelamentoNFe(const QString &chave)
{
    try {
        const QString resposta = m_manager.get(
            QStringLiteral("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=")
            + ManagerClient::valor(chave));
        m_manager.validaException(resposta);
        QString xml = resposta.mid(9);
        const QString fim = QStringLiteral("</procCancNFe>");
        const qsizetype at = xml.indexOf(fim);
        if (at >= 0)
            xml.truncate(at + fim.size());
        return xml;
    } catch (const std::exception &) {
        return {};
    }
}

void TEnvioNFe::executarCancelamentoNota(qlonglong idNota, const QString &quando)
{
    try {
        QString justificativa = cancelamento.justificativa;
        if (justificativa.trimmed().isEmpty()) {
            m_justificativaNota.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
            m_justificativaNota.Open();
            justificativa = justificativaCancelamentoNota(
                justificativa, m_justificativaNota.IsEmpty()
                                   ? QVariant()
                                   : m_justificativaNota.FieldByName(QStringLiteral("justificativa_cancelamento")).Value());
            m_justificativaNota.Close();
        }
        const auto textoOuNulo = [&](const char *nome, int valor) {
            TParam &p = m_cancelarNota.ParamByName(QString::fromLatin1(nome));
            if (valor < 1)
                p.Clear();
            else
                p.SetAsString(QString::number(valor));
        };
        m_cancelarNota.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(idNota);
        m_cancelarNota.ParamByName(QStringLiteral("reimprime_nota")).SetAsInteger(cancelamento.reimprime);
        m_cancelarNota.ParamByName(QStringLiteral("justificativa")).SetAsString(justificativa);
        m_cancelarNota.ParamByName(QStringLiteral("data_cancelamento")).SetAsString(quando);
        m_cancelarNota.ParamByName(QStringLiteral("motivo_cancelamento")).SetAsString(cancelamento.motivo);
        textoOuNulo("id_recepcao_fisica", cancelamento.recepcaoFisica);
        textoOuNulo("sequencia_pedido_destino", cancelamento.pedidoDestino);
        // Under a savepoint: the caller's transaction stays usable for the
        // translation of the package's message below.
        TSavepoint ponto(m_cancelarNota.Database());
        try {
            m_cancelarNota.ExecSQL();
        } catch (...) {
            ponto.RollbackTo();
            throw;
        }
        ponto.Release();
    } catch (const std::exception &e) {
        throw Exception(TraduzMensagem(MessageOf(e)));
    }
}

void TEnvioNFe::setarSituacaoNFeCancelada(qlonglong idNota, const QString &chave, const QString &protocolo,
                                          const QString &data)
{
    const QString xml = buscarXMLCancelamentoNFe(chave);
    // A cancellation first learnt from a consult is carried out in the suite
    // too (the package leaves an invoice it cancelled before alone), outside
    // the replication mode and committed with the status.
    TTransaction transaction(m_cancelada.Database());
    executarCancelamentoNota(idNota, data);
    ConsultasTX2::emModoReplicacao(m_habilitarReplicacao, m_desabilitarReplicacao, [&] {
        m_cancelada.ParamByName(QStringLiteral("xmlCancelamento")).SetAsString(xml);
        m_cancelada.ParamByName(QStringLiteral("numero_protocolo")).SetAsString(protocolo);
        m_cancelada.ParamByName(QStringLiteral("data_cancelamento")).SetAsString(data);
        m_cancelada.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(idNota);
        m_cancelada.ExecSQL();
    });
    transaction.Commit();
}

void TEnvioNFe::descartarNFe(const QString &chave)
{
    try {
        const QString resposta = m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/nfe/descarta"),
                                                      {{QStringLiteral("chaveNota"), chave}}, true);
        m_manager.validaException(resposta);
    } catch (const std::exception &e) {
        throw Exception(tr("Problemas ao descartar NFe do Manager e-Doc!") + MessageOf(e));
    }
}

TRetornoManager TEnvioNFe::consultarNFe(const QString &chave, qlonglong idNota)
{
    const QString resposta = m_manager.get(QStringLiteral("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=") + kCamposConsulta
                                           + QStringLiteral("&Filtro=chave=") + ManagerClient::valor(chave));
    return lerRetornoConsulta(resposta, double(idNota), m_manager.delimitador(), TAbaEdoc::NFe, descricaoSituacao);
}

TRetornoManager TEnvioNFe::obterRetornoManager(qlonglong idNota, const QString &chave, const QString &modo, bool consultar,
                                               const QString &retorno)
{
    try {
        TRetornoManager r = consultar ? consultarNFe(chave, idNota)
                                      : lerRetornoConsulta(retorno, double(idNota), m_manager.delimitador(),
                                                           TAbaEdoc::NFe, descricaoSituacao);
        r.id_documento = double(idNota);
        aplicarRetornoContingencia(r, modo, consultar ? r.retorno_completo : retorno);
        return r;
    } catch (const std::exception &e) {
        throw Exception(tr("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") + MessageOf(e));
    }
}

void TEnvioNFe::aplicarRetornoNFe(const TRetornoManager &r, bool reenvioPermitido)
{
    const qlonglong id = qlonglong(r.id_documento);
    const QString &s = r.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoNFeAutorizada(r);
        gravarXMLNFe(r);
    } else if (s == QLatin1String("G")) {
        setarSituacaoNFeDenegada(id);
    } else if (s == QLatin1String("C")) {
        setarSituacaoNFeCancelada(id, r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFeProcessamento(id);
        validarRegraTransportadora(id);
        if (r.EPEC && reenvioPermitido) {
            descartarNFe(r.chaveAcesso);
            reenviarNFe(QString::number(id), r.chaveAcesso);
        }
    } else if (s == QLatin1String("D")) {
        descartarNFe(r.chaveAcesso);
        setarSituacaoNFeDigitacao(id);
        setarFormaEmissaoNFe(id, 1, formaEmissao.MotivoContingencia);
    }
}

void TEnvioNFe::exibirRetornoDocumento(const TRetornoManager &r, const QString &tipo)
{
    const QString &s = r.situacao;
    const QString inicio = tipo + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : ");
    const QString curta = inicio + r.descricaoRetorno;
    const QString longa = inicio + tr("Código ") + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    if ((s == QLatin1String("P") && emContingencia(r.descricaoFormaEmissao)) || s == QLatin1String("C"))
        m_log(curta, kSucesso);
    else if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        m_log(longa, kFalha);
    else if (s != QLatin1String("A"))
        m_log(longa, kPasso);
    else
        m_log(curta, kSucesso);
}

void TEnvioNFe::postarLote(const QString &texto)
{
    const QString resposta =
        m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/nfe/envia"), {{QStringLiteral("arquivo"), texto}}, true);
    m_manager.validaException(resposta);
}

QString TEnvioNFe::consultaLote(qlonglong lote)
{
    return m_manager.get(QStringLiteral("/ManagerAPIWeb/nfe/consulta?Campos=") + kCamposConsultaLote
                         + QStringLiteral("&Visao=TspdNFe&Filtro=lote=") + QString::number(lote));
}

TRetornoManager TEnvioNFe::enviarLoteNFe(TDataSet &selecao)
{
    try {
        if (numeracaoAutomatica && numeracaoAutomatica(QStringLiteral("NFE")) == QLatin1String("1"))
            throw Exception(tr("Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      "
                               "automática ativa no ManagerEdoc."));
        if (selecaoPodeSerEnviada && !selecaoPodeSerEnviada(selecao))
            return {};

        m_log(tr("Montando lote de envio NFe..."), kPasso);
        QStringList cabecalho;
        const qlonglong lote = gerarNumeroLoteNFe(cabecalho);
        TTX2Lote batch(cabecalho);
        // The answer lines find their invoice by the key its block was built with.
        QHash<QString, qlonglong> porChave;
        TNFe nfe;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            nfe.id_nota = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
            nfe.NFe.Clear();
            nfe.chave_acesso.clear();
            if (selecao.FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger() == 1)
                aplicarFormaEmissaoNFe(nfe);
            setarSituacaoNFeProcessamento(nfe.id_nota);
            validarRegraTransportadora(nfe.id_nota);
            if (atualizarNumeracaoNFe)
                atualizarNumeracaoNFe(selecao);
            m_gerador.gerarNFe(nfe, parametrosTX2);
            batch.AddBlock(nfe.NFe);
            if (!nfe.chave_acesso.isEmpty() && !porChave.contains(nfe.chave_acesso))
                porChave.insert(nfe.chave_acesso, nfe.id_nota);
            m_log(tr("NFe ") + selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString()
                      + tr(" adicionado ao lote."),
                  kPasso);
        }

        m_log(tr("Enviando Lote...aguardando retorno da SEFAZ"), kPasso);
        postarLote(batch.Text());
        m_log(tr("Processando retorno..."), kPasso);
        TRetornoManager ultimo;
        for (const QString &linha : linhas(consultaLote(lote))) {
            const QString chave = chaveDaLinha(linha);
            const auto it = porChave.constFind(chave);
            if (it == porChave.constEnd())
                continue;
            ultimo = obterRetornoManager(*it, chave, formaEmissao.descricao, false, linha);
            aplicarRetornoNFe(ultimo, true);
            exibirRetornoDocumento(ultimo, QStringLiteral("NFe"));
        }
        return ultimo;
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(MessageOf(e));
    }
}

TRetornoManager TEnvioNFe::reenviarNFe(const QString &idNota, const QString &chave)
{
    try {
        m_log(tr("Envio NFe..."), kPasso);
        QStringList cabecalho;
        const qlonglong lote = gerarNumeroLoteNFe(cabecalho);
        TTX2Lote batch(cabecalho);
        TNFe nfe;
        nfe.id_nota = idNota.toLongLong();
        setarSituacaoNFeProcessamento(nfe.id_nota);
        m_gerador.gerarNFe(nfe, parametrosTX2);
        batch.AddBlock(nfe.NFe);
        batch.AddLine(QStringLiteral("ignorarmodo=true"));
        m_log(tr("Enviando NFe...aguardando retorno da SEFAZ"), kPasso);
        postarLote(batch.Text());
        m_log(tr("Processando retorno..."), kPasso);
        const QStringList resposta = linhas(consultaLote(lote));
        const TRetornoManager r = obterRetornoManager(nfe.id_nota, chave, formaEmissao.descricao, false,
                                                      resposta.value(0));
        aplicarRetornoNFe(r, false);
        exibirRetornoDocumento(r, QStringLiteral("NFe"));
        return r;
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(MessageOf(e));
    }
}

TRetornoManager TEnvioNFe::resolverNFe(qlonglong idNota, const QString &chave)
{
    TRetornoManager r;
    try {
        m_log(tr("Consultando NFe ..."), kPasso);
        r = consultarNFe(chave, idNota);
        static const QStringList pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                              QStringLiteral("ENVIADA"), QStringLiteral("RECEBIDA")};
        if (pendentes.contains(r.situacao)) {
            QString resposta;
            try {
                m_log(tr("Setando parâmetros ..."), kPasso);
                m_log(tr("Resolvendo NFe..."), kPasso);
                resposta = m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/nfe/resolve"),
                                                {{QStringLiteral("chaveNota"), chave}}, true);
                m_manager.validaException(resposta);
            } catch (const std::exception &e) {
                const QString texto = MessageOf(e);
                // The manager does not know the invoice, or its certificate
                // expired: nothing to discard, the mode stays.
                if (!texto.contains(QLatin1String("EspdManNFeHandleNotFoundException"))
                    && !UpperAscii(texto).contains(QLatin1String("CERTIFICADO VENCIDO"))) {
                    descartarNFe(chave);
                    setarFormaEmissaoNFe(idNota, 1, formaEmissao.MotivoContingencia);
                }
                setarSituacaoNFeDigitacao(idNota);
                throw;
            }
            r = obterRetornoManager(idNota, chave, QString(), true, resposta);
        }
        m_log(tr("Processando retorno..."), kPasso);
        aplicarRetornoNFe(r, true);
        exibirRetornoDocumento(r, QStringLiteral("NFe"));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        m_log(MessageOf(e), kFalha);
    }
    return r;
}
