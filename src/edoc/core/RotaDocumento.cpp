/*
 * Carries a fiscal document through its exchanges with the manager and writes the outcome to the
 * database. A TTipoDocumento holds what differs between kinds (table, columns, URL segment, texts,
 * connection), and TRotaDocumento builds its requests and SQL from it. Control usually starts with
 * lerDocumento, whose state string is later compared again by the writers, so that a document
 * changed by someone else meanwhile is reported and not overwritten. Failures are kept in two
 * classes: EManagerSemResposta means the outcome is unknown and the document must wait, while
 * other exceptions carry an actual refusal or error. TLoteDocumentos does the matching of reply
 * lines to documents for batches.
 */
#include "edoc/core/RotaDocumento.h"

#include <algorithm>
#include "edoc/core/ConsultasTX2.h"
#include "edoc/core/CupomNFCe.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TRotaDocumento)
};

// A kind named "NFe", "CTe"...: its path segment, log name, view and the
// manager's exception for a handle it does not hold follow from the name;
// its row from the table and columns given.
TTipoDocumento tipo(const QString &nome, const QString &tabela, const QString &colunaId, const QString &colunaNumero,
                    const QString &colunaSituacao, const QString &descricaoSituacao)
{
    // From "CTe" come the segment "cte", the log name "CTE", the view "TspdCTe" and the exception
    // "EspdManCTeHandleNotFoundException". Fields not set here stay at their defaults, and an
    // empty one switches its feature off, as colunaOperacao does.
    TTipoDocumento t;
    t.nome = nome;
    t.segmento = nome.toLower();
    t.nomeLog = nome.toUpper();
    t.visao = QStringLiteral("Tspd") + nome;
    t.handleNaoEncontrado = QStringLiteral("EspdMan%1HandleNotFoundException").arg(nome);
    t.tabela = tabela;
    t.colunaId = colunaId;
    t.colunaNumero = colunaNumero;
    t.colunaSituacao = colunaSituacao;
    t.descricaoSituacao = descricaoSituacao;
    return t;
}

// NFe and NFSe live in the same table and share their state columns. Naming colunaOperacao is what
// lets a P carry the operation that caused it; feminino picks the gender of the texts in
// documentoAlterado.
TTipoDocumento notaFiscal(const QString &nome)
{
    TTipoDocumento t = tipo(nome, QStringLiteral("kaldo_nfe.nota_fiscal"), QStringLiteral("id_nota_fiscal"),
                            QStringLiteral("numero_documento"), QStringLiteral("situacao"),
                            QStringLiteral("kaldo_nfe.descricao_situacao"));
    t.feminino = true;
    t.colunaOperacao = QStringLiteral("operacao_pendente");
    return t;
}

// The refused cookie says nothing of any document: no answer at all.
void exigirCredencial(ManagerClient &manager, const QString &resposta)
{
    if (!ManagerClient::credencialRecusada(resposta))
        return;
    // validaException is called for the exception it raises: its message is kept but its type is
    // changed, so that callers treat a refused credential as an unknown outcome and not as a
    // refusal of the document.
    try {
        manager.validaException(resposta);
    } catch (const Exception &e) {
        throw EManagerSemResposta(e.Message());
    }
}

// Whether the text holds no XML document, or one whose first element is
// closed (a start tag ended by "/>", or its end tag after it). A
// declaration before it is passed; a "<" that opens no element is text.
bool xmlInteiro(QStringView texto)
{
    // Detects a reply cut short in transit. "5 < 7" passes because no element opens, "<a>x</a>"
    // passes because it is closed, and "<NFe><x/>" fails because "</NFe>" never comes. Only the
    // first element is checked; this is no full XML validation.
    qsizetype at = 0;
    while ((at = texto.indexOf(QLatin1Char('<'), at)) >= 0) {
        const QStringView resto = texto.mid(at);
        if (resto.startsWith(u"<?")) {
            const qsizetype fim = texto.indexOf(u"?>", at);
            // A declaration that never ends means the text was cut inside it.
            if (fim < 0)
                return false;
            at = fim + 2;
        } else if (resto.size() > 1 && (resto.at(1).isLetter() || resto.at(1) == QLatin1Char('_'))) {
            break;
        } else {
            // Steps past this "<", or the next search would find it again and the loop would not
            // end.
            ++at;
        }
    }
    if (at < 0)
        return true;
    // The name runs to the first space or ">", so attributes are left out of the end tag searched
    // for below.
    qsizetype fimDoNome = at + 1;
    while (fimDoNome < texto.size() && !texto.at(fimDoNome).isSpace() && texto.at(fimDoNome) != QLatin1Char('>'))
        ++fimDoNome;
    const qsizetype fimDaAbertura = texto.indexOf(QLatin1Char('>'), fimDoNome);
    if (fimDaAbertura < 0)
        return false;
    // Must come before the end tag is built: in "<a/>" the name just read is "a/", which would
    // give a wrong end tag.
    if (texto.at(fimDaAbertura - 1) == QLatin1Char('/'))
        return true;
    const QString fechamento = QLatin1String("</") + texto.mid(at + 1, fimDoNome - at - 1) + QLatin1Char('>');
    return texto.indexOf(fechamento, fimDaAbertura) >= 0;
}

} // namespace

namespace TiposDocumento {

TTipoDocumento NFe()
{
    TTipoDocumento t = notaFiscal(QStringLiteral("NFe"));
    // consultarXMLCancelamento asks the manager for this field and cuts the reply after the end
    // tag set below.
    t.campoXmlCancelamento = QStringLiteral("xmlcancdestinatario");
    t.fimXmlCancelamento = QStringLiteral("</procCancNFe>");
    t.contexto = "TEnvioNFe";
    // The macro only marks the text for the translation tool; descartar translates it when a
    // failure occurs, using contexto. The context here and the one in contexto must therefore stay
    // equal.
    t.liderDescarte = QT_TRANSLATE_NOOP("TEnvioNFe", "Problemas ao descartar NFe do Manager e-Doc!");
    return t;
}

// Shares table and state columns with the NF-e through notaFiscal, but names no cancellation XML
// field.
TTipoDocumento NFSe()
{
    TTipoDocumento t = notaFiscal(QStringLiteral("NFSe"));
    t.contexto = "TEnvioNFSe";
    t.liderDescarte = QT_TRANSLATE_NOOP("TEnvioNFSe", "Problemas ao descartar NFse do Manager e-Doc!");
    return t;
}

TTipoDocumento CTe()
{
    TTipoDocumento t = tipo(QStringLiteral("CTe"), QStringLiteral("kaldo_fis.cte"), QStringLiteral("id_cte"),
                            QStringLiteral("numero_documento"), QStringLiteral("situacao"),
                            QStringLiteral("kaldo_fis_pkg_cte.descricao_situacao"));
    t.campoXmlCancelamento = QStringLiteral("xmlctecancelamento");
    t.fimXmlCancelamento = QStringLiteral("</procEventoCTe>");
    t.colunaOperacao = QStringLiteral("operacao_pendente");
    t.contexto = "TEnvioCTe";
    t.liderDescarte = QT_TRANSLATE_NOOP("TEnvioCTe", "Problemas ao descartar CTe do Manager e-Doc!");
    // The word is cut before its ending so that it matches both "encontrado" and "encontrada".
    // When the discard fails with this text, descartar takes it as already done.
    t.ausenteNoDescarte = QStringLiteral("não foi encontrad");
    return t;
}

TTipoDocumento MDFe()
{
    // The manifest has its own names for the number and status columns, so SQL must take them from
    // the kind and not assume "situacao".
    TTipoDocumento t = tipo(QStringLiteral("MDFe"), QStringLiteral("kaldo_fis.mdfe"), QStringLiteral("id_mdfe"),
                            QStringLiteral("numero_mdfe"), QStringLiteral("situacao_mdfe"),
                            QStringLiteral("kaldo_fis_pkg_mdfe.descricao_situacao"));
    t.colunaOperacao = QStringLiteral("operacao_pendente");
    t.campoXmlCancelamento = QStringLiteral("xmlcancdestinatario");
    t.fimXmlCancelamento = QStringLiteral("</procCancMDFe>");
    // The manifest's resolve has always read the CT-e's name of it.
    t.handleNaoEncontrado = QStringLiteral("EspdManCTeHandleNotFoundException");
    t.liderDescarte = QT_TRANSLATE_NOOP("TRotaDocumento", "Problemas ao descartar MDFe do Manager e-Doc!");
    return t;
}

TTipoDocumento NFCe()
{
    // No colunaOperacao is named for this kind: its state is the bare status, and the fragments of
    // comOperacao and semOperacao come out empty.
    TTipoDocumento t = tipo(QStringLiteral("NFCe"), QStringLiteral("kaldo_pdv.cupom"), QStringLiteral("id_cupom"),
                            QStringLiteral("numero_cupom"), QStringLiteral("situacao"),
                            QStringLiteral("kaldo_pdv.descricao_situacao"));
    t.feminino = true;
    t.contexto = "TEnvioNFCe";
    t.liderDescarte = QT_TRANSLATE_NOOP("TEnvioNFCe", "Problemas ao descartar no Manager e-Doc! ");
    // The kind's queries run on this connection instead of the default one, so steps meant to
    // share a transaction must use it too.
    t.conexao = AliasConexaoPDV;
    return t;
}

} // namespace TiposDocumento

namespace EstadoDocumento {

// Tells a P left by a cancellation from one left by another operation. resolver depends on it to
// wait for the cancellation's outcome instead of posting a resolve.
bool deCancelamento(const QString &estado)
{
    return estado == Cancelamento || estado == CancelamentoSemResposta;
}

// C settles the matter in whatever state. A or E settles it only when the state is one of the two
// cancellation states, where it means the cancellation did not take effect; with a P from the
// manager the document goes on waiting.
bool cancelamentoResolvido(const QString &estado, const QString &situacaoManager)
{
    if (situacaoManager == QLatin1String("C"))
        return true;
    return (estado == Cancelamento || estado == CancelamentoSemResposta)
           && (situacaoManager == QLatin1String("A") || situacaoManager == QLatin1String("E"));
}

} // namespace EstadoDocumento

// Accepts a consult line only if it has at least the expected number of delimiters and its tail
// holds no cut XML. With "|" and 2 delimiters, "12|A|<a>x</a>" passes, "12|A|<a>x" fails on the
// tail and "12|A" fails on the count. A manager exception is not a legible consult, and an empty
// delimiter makes nothing legible.
bool consultaLegivel(const QString &linha, const QString &delimitador, int delimitadores)
{
    if (delimitador.isEmpty() || ManagerClient::validaExceptionSemRetornarExcecao(linha))
        return false;
    qsizetype fim = 0;
    for (int i = 0; i < delimitadores; ++i) {
        const qsizetype at = linha.indexOf(delimitador, fim);
        if (at < 0)
            return false;
        // Advances by the whole delimiter, which may be longer than one character.
        fim = at + delimitador.size();
    }
    return xmlInteiro(QStringView(linha).mid(fim));
}

// Three fields are separated by two delimiters, so "a,b,c" gives 2. When the last one is XML the
// result is 1: a line that lacks the XML field and its delimiter is still readable. An empty list
// gives 0 and not a negative number.
int delimitadoresDaConsulta(const QString &campos, bool xmlNoFim)
{
    const int pedidos = int(campos.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
    return qMax(0, pedidos - (xmlNoFim ? 1 : 0) - 1);
}

// Compares against ASCII digits, since QChar::isDigit would let digits of other scripts through. "
// 135 " passes after trimming; "", "-1" and "1.5" do not.
bool numeroDoManager(const QString &campo)
{
    const QString n = campo.trimmed();
    return !n.isEmpty()
           && std::all_of(n.begin(), n.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Reads protocol, code and message from the first line only. "135|100|Ok|fim" gives protocol
// "135", code "100" and message "Ok|fim", because the remaining fields are joined again in case
// the message holds the delimiter. completo is false below three fields, and the fields must then
// not be relied on.
TRetornoEvento LerRetornoEvento(const QString &resposta, const QString &delimitador)
{
    // Splitting by an empty separator would cut the line between its characters, hence the
    // fallback.
    const QString delim = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    const QString linha = resposta.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    const QStringList campos = linha.split(delim);
    TRetornoEvento r;
    // split gives at least one element even for an empty line, so at(0) has something to return.
    r.protocolo = campos.at(0);
    r.codigo = campos.value(1).trimmed();
    r.mensagem = campos.mid(2).join(delim);
    r.completo = campos.size() >= 3;
    return r;
}

// Returns the refusal, or an empty text when the justification passes. Lengths 15 and 255
// themselves pass, and blanks count since nothing is trimmed.
QString VerificaJustificativaCancelamento(const QString &justificativa)
{
    // The cancellation dialog's own texts.
    if (justificativa.size() < 15)
        return QCoreApplication::translate("TF_eDocCancelamento", "A justificativa deve conter mais de 15 caracteres!");
    if (justificativa.size() > 255)
        return QCoreApplication::translate("TF_eDocCancelamento",
                                           "A justificativa deve conter no máximo 255 caracteres!");
    return {};
}

// Tells whether the manager gave a usable answer, not whether it accepted: an exception text
// counts as an answer too. Anything else needs three fields and a numeric code, so a proxy page or
// a cut line is not taken for a result.
bool RespostaDeEvento(const QString &resposta, const QString &delimitador)
{
    if (ManagerClient::validaExceptionSemRetornarExcecao(resposta))
        return true;
    const TRetornoEvento evento = LerRetornoEvento(resposta, delimitador);
    return evento.completo && numeroDoManager(evento.codigo);
}

namespace {

// ", <operation column> = null": a writer of a status other than P clears
// the operation that left the document in processing.
QString semOperacao(const TTipoDocumento &tipo)
{
    return tipo.colunaOperacao.isEmpty() ? QString() : QStringLiteral(", %1 = null").arg(tipo.colunaOperacao);
}

// The coalesce is needed because a null status compared with <> gives null, and the update would
// pass over such a row.
QString condicaoAceitoDe(const TTipoDocumento &tipo, const QString &situacao)
{
    return QStringLiteral(" and coalesce(%1, '') <> '%2'").arg(tipo.colunaSituacao, situacao);
}

// An update that hit no row has two readings. If the document already has the wanted status,
// someone recorded the same outcome first and that is accepted; otherwise the row is gone or has
// moved, and documentoAlterado raises.
void exigirAceitoDe(const TTipoDocumento &tipo, const TQuery &q, qlonglong id, const QString &situacao)
{
    if (q.RowsAffected() > 0)
        return;
    TQuery estado(tipo.conexao);
    estado.SQL.SetText(QStringLiteral("select 1 from %1 where %2 = :id and %3 = :situacao")
                           .arg(tipo.tabela, tipo.colunaId, tipo.colunaSituacao));
    estado.ParamByName(QStringLiteral("id")).SetAsLargeInt(id);
    estado.ParamByName(QStringLiteral("situacao")).SetAsString(situacao);
    estado.Open();
    if (estado.IsEmpty())
        documentoAlterado(tipo, id);
}

} // namespace

// Records a cancellation the manager has already accepted, so it does not demand the state read
// earlier: the outcome is a fact whatever the row says. For an NFe the text ends in "situacao =
// 'C', operacao_pendente = null where id_nota_fiscal = :id and coalesce(situacao, '') <> 'C'". A
// repeated call finds C and leaves the first protocol and justification as they are.
void GravarCancelamentoAceito(const TTipoDocumento &tipo, qlonglong id, const QString &protocolo,
                              const QString &justificativa)
{
    TQuery atualiza(tipo.conexao);
    atualiza.SQL.SetText(QStringLiteral("update %1 set numero_protocolo_cancelamento = :protocolo,"
                                        " justificativa_cancelamento = :justificativa,"
                                        " usuario_cancelamento = trim(upper(session_user)), %2 = 'C'%4"
                                        " where %3 = :id")
                             .arg(tipo.tabela, tipo.colunaSituacao, tipo.colunaId, semOperacao(tipo))
                         + condicaoAceitoDe(tipo, QStringLiteral("C")));
    atualiza.ParamByName(QStringLiteral("protocolo")).SetAsString(protocolo.trimmed());
    atualiza.ParamByName(QStringLiteral("justificativa")).SetAsString(justificativa);
    atualiza.ParamByName(QStringLiteral("id")).SetAsLargeInt(id);
    atualiza.ExecSQL();
    exigirAceitoDe(tipo, atualiza, id, QStringLiteral("C"));
}

// The road's texts outside its class are in its translation context, as
// the translation tool reads them.

QString textoCancelamentoPendente(const TTipoDocumento &tipo, const QString &numero)
{
    // The two-argument arg() replaces both marks in one pass, so a "%" inside the number is not
    // taken for a mark. The other texts below rely on the same.
    return QCoreApplication::translate("TRotaDocumento",
                                       "%1 %2: o Manager eDoc ainda não concluiu o cancelamento! Permanece em "
                                       "Processamento; utilize o botão Resolve mais tarde.")
        .arg(tipo.nome, numero);
}

QString textoResolvendoPorOutro(const TTipoDocumento &tipo, const QString &numero)
{
    return QCoreApplication::translate("TRotaDocumento",
                                       "%1 %2: outro usuário está resolvendo este documento neste momento! Nada foi "
                                       "feito com ele; utilize o botão Resolve mais tarde.")
        .arg(tipo.nome, numero);
}

// For documents left in P, which a later resolve can settle. textoEventoSemResposta is the
// counterpart for events that leave the status untouched.
QString textoSemResposta(const TTipoDocumento &tipo, const QString &numero)
{
    return QCoreApplication::translate(
               "TRotaDocumento", "%1 %2: sem resposta do Manager eDoc! Permanece em Processamento; utilize o botão Resolve.")
        .arg(tipo.nome, numero);
}

QString textoRetornoIlegivel(const TTipoDocumento &tipo, const QString &numero)
{
    return QCoreApplication::translate(
               "TRotaDocumento",
               "%1 %2: retorno do Manager eDoc ilegível! Permanece em Processamento; utilize o botão Resolve.")
        .arg(tipo.nome, numero);
}

// Does not mention the resolve, as there is no P to settle; sending again blindly could register
// the event twice, so the user is told to consult first.
QString textoEventoSemResposta(const TTipoDocumento &tipo, const QString &numero)
{
    return QCoreApplication::translate("TRotaDocumento",
                                       "%1 %2: sem resposta do Manager eDoc! A situação não foi alterada; consulte o "
                                       "Manager eDoc antes de enviar o evento novamente.")
        .arg(tipo.nome, numero);
}

QString textoConsultaIlegivel(const TTipoDocumento &tipo, const QString &numero)
{
    return QCoreApplication::translate("TRotaDocumento", "%1 %2: consulta do Manager eDoc ilegível!").arg(tipo.nome, numero);
}

// Picks the text in order of certainty. No answer comes first, whatever resposta holds; next comes
// an answer that arrived but is no event reply; last, the failure's own message. cancelamento
// chooses the wording that sends the user to the resolve, because a cancellation keeps the
// document in P while other events do not change it.
QString textoFalhaEvento(const TTipoDocumento &tipo, const QString &numero, const std::exception &falha,
                         const std::optional<QString> &resposta, const QString &delimitador, bool cancelamento)
{
    if (dynamic_cast<const EManagerSemResposta *>(&falha))
        return (cancelamento ? textoSemResposta(tipo, numero) : textoEventoSemResposta(tipo, numero))
               + QStringLiteral("\r") + MessageOf(falha);
    if (resposta && !RespostaDeEvento(*resposta, delimitador))
        return cancelamento ? textoRetornoIlegivel(tipo, numero) : textoEventoSemResposta(tipo, numero);
    return MessageOf(falha);
}

// A number as the log rows and the texts write it: whole numbers without
// decimals.
static QString numeroComoTexto(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    bool ok = false;
    const double d = valor.toDouble(&ok);
    // A value of 1234.0 is written "1234" and 12.5 keeps its decimals. Text that is no number
    // falls through to toString.
    if (ok && d == double(qlonglong(d)))
        return QString::number(qlonglong(d));
    return valor.toString();
}

// Does not return: it ends in an exception on both paths, and callers count on that by placing no
// return after it. The row is read again so that the message shows the status that got in the way.
void documentoAlterado(const TTipoDocumento &tipo, qlonglong id)
{
    TQuery q(tipo.conexao);
    q.SQL.SetText(QStringLiteral("select %1 numero, %2(%3) descricao from %4 where %5 = :id")
                      .arg(tipo.colunaNumero, tipo.descricaoSituacao, tipo.colunaSituacao, tipo.tabela, tipo.colunaId));
    q.ParamByName(QStringLiteral("id")).SetAsLargeInt(id);
    q.Open();
    // With the row gone there is no document number to show, so the message uses the id.
    if (q.IsEmpty())
        throw EDocumentoAlterado(
            (tipo.feminino ? QCoreApplication::translate(
                                 "TRotaDocumento", "Atenção! A %1 de identificação %2 não existe mais! Nada foi feito com ela.")
                           : QCoreApplication::translate(
                                 "TRotaDocumento", "Atenção! O %1 de identificação %2 não existe mais! Nada foi feito com ele."))
                .arg(tipo.nome)
                .arg(id));
    throw EDocumentoAlterado(
        (tipo.feminino ? QCoreApplication::translate("TRotaDocumento", "Atenção! A %1 %2 foi alterada por outro usuário "
                                                                         "(situação \"%3\")! Nada foi feito com ela.")
                       : QCoreApplication::translate("TRotaDocumento", "Atenção! O %1 %2 foi alterado por outro usuário "
                                                                         "(situação \"%3\")! Nada foi feito com ele."))
            .arg(tipo.nome, numeroComoTexto(q.FieldByName(QStringLiteral("numero")).Value()),
                 q.FieldByName(QStringLiteral("descricao")).AsString()));
}

// Accepts all three line endings and drops blank lines, so an empty reply gives no lines at all.
QStringList linhasDaResposta(const QString &texto)
{
    static const QRegularExpression fim(QStringLiteral("\r\n|\n|\r"));
    return texto.split(fim, Qt::SkipEmptyParts);
}

// Falls back to the whole reply when the key is empty or in no line, so that the log keeps what
// was answered.
QString linhaDaChave(const QString &resposta, const QString &chave)
{
    if (!chave.isEmpty()) {
        for (const QString &linha : linhasDaResposta(resposta)) {
            if (linha.contains(chave))
                return linha;
        }
    }
    return resposta;
}

// ---------------------------------------------------------------------------
// Batch
// ---------------------------------------------------------------------------

void TLoteDocumentos::adicionar(qlonglong id, const QString &numero, const QString &chave)
{
    m_documentos.append({id, numero, chave});
}

// A document without a key is not matched by any line. The pointer refers into m_documentos, so
// adding a document may invalidate it.
TLoteDocumentos::Documento *TLoteDocumentos::porChave(const QString &chave)
{
    if (chave.isEmpty())
        return nullptr;
    for (Documento &d : m_documentos) {
        if (d.chave == chave)
            return &d;
    }
    return nullptr;
}

// Reports the documents not yet accounted for, each once: contado is set before the log call, and
// a second call stays silent about them.
void TLoteDocumentos::semResposta(const std::function<void(const QString &, const QColor &)> &log,
                                  const std::function<QString(const QString &)> &texto)
{
    for (Documento &d : m_documentos) {
        if (d.contado)
            continue;
        d.contado = true;
        log(texto(d.numero), CoresLog::Falha);
    }
}

// Spreads a batch reply over its documents. contado means something was reported for the document,
// aplicado that its line was handed to aplicar; keeping them apart lets a good line still be
// applied after a spoilt one for the same document. Documents that no line named are reported at
// the end.
void TLoteDocumentos::lerConsulta(const QString &resposta, const QString &separadorChave, const QString &delimitador,
                                  int delimitadores, const TTipoDocumento &tipo,
                                  const std::function<void(const QString &, const QColor &)> &log,
                                  const std::function<void(const Documento &, const QString &)> &aplicar)
{
    bool ilegivel = false;  // a line that names no document of the batch readably
    for (const QString &linha : linhasDaResposta(resposta)) {
        // The key is the second piece between separators: "12|K1|A" split by "|" gives "K1".
        // Without a separator no line can be matched.
        Documento *d = porChave(separadorChave.isEmpty() ? QString() : linha.section(separadorChave, 1, 1));
        if (!d) {
            ilegivel = ilegivel || !consultaLegivel(linha, delimitador, delimitadores);
            continue;
        }
        // A repeated line is passed over, so aplicar runs at most once per document.
        if (d->aplicado)
            continue;
        d->contado = true;
        if (!consultaLegivel(linha, delimitador, delimitadores)) {
            log(textoRetornoIlegivel(tipo, d->numero), CoresLog::Falha);
            continue;
        }
        d->aplicado = true;
        aplicar(*d, linha);
    }
    // If some line was unreadable it may have belonged to one of the remaining documents, so they
    // are reported as unreadable and not as unanswered.
    semResposta(log, [&](const QString &n) {
        return ilegivel ? textoRetornoIlegivel(tipo, n) : textoSemResposta(tipo, n);
    });
}

// ---------------------------------------------------------------------------
// The road
// ---------------------------------------------------------------------------

TRotaDocumento::TRotaDocumento(ManagerClient &manager, TTipoDocumento tipo)
    : m_manager(manager), m_tipo(std::move(tipo)), m_numero(m_tipo.conexao), m_estado(m_tipo.conexao),
      m_semResposta(m_tipo.conexao), m_trava(m_tipo.conexao)
{
    // Leaves the document in P together with the operation code of an unanswered cancellation,
    // unless it is already C. The connections come from m_tipo, not from the parameter, which has
    // been moved from by then.
    m_semResposta.SQL.SetText(QStringLiteral("update %1 set %2 = 'P'%3 where %4 = cast(:id as bigint)")
                                  .arg(m_tipo.tabela, m_tipo.colunaSituacao,
                                       comOperacao(EstadoDocumento::OperacaoCancelamentoSemResposta), m_tipo.colunaId)
                              + condicaoAceito(QStringLiteral("C")));
    // The state is read through expressaoEstado, the expression condicaoLida compares later. If
    // the two differed, unchanged documents would look changed.
    m_numero.SQL.SetText(QStringLiteral("select %1 numero, %2 estado from %3 where %4 = :id")
                             .arg(m_tipo.colunaNumero, expressaoEstado(), m_tipo.tabela, m_tipo.colunaId));
    // A no-op update: it locks the row while the state holds, and changes
    // none otherwise.
    m_estado.SQL.SetText(QStringLiteral("update %1 set %2 = %2 where %3 = cast(:id as bigint)")
                             .arg(m_tipo.tabela, m_tipo.colunaSituacao, m_tipo.colunaId)
                         + condicaoLida());
}

// The returned function keeps this object's address, so it must not outlive it. Replies and
// failure messages are recorded alike, which is why the flag is ignored.
TRotaDocumento::Registro TRotaDocumento::registro(const QString &operacao, const QString &numero)
{
    return [this, operacao, numero](const QString &texto, bool) { registrarTroca(operacao, numero, texto); };
}

// Without a number the function is empty and the consult goes unrecorded; consultar and postar
// test for that before calling it.
TRotaDocumento::Registro TRotaDocumento::registroConsulta(const QString &numero)
{
    return numero.isEmpty() ? Registro() : registro(QStringLiteral("Consulta"), numero);
}

// Sends a consult and returns the raw reply. A failure is logged and rethrown with a bare throw,
// which keeps its type: callers need to recognise EManagerSemResposta.
QString TRotaDocumento::consultar(const QString &consulta, const Registro &registrar)
{
    QString resposta;
    try {
        resposta = m_manager.get(QStringLiteral("/ManagerAPIWeb/") + m_tipo.segmento + QStringLiteral("/consulta?")
                                 + consulta);
    } catch (const std::exception &e) {
        if (registrar)
            registrar(MessageOf(e), false);
        throw;
    }
    if (registrar)
        registrar(resposta, true);
    // Checked after the logging, so that a refused credential is on record as well.
    exigirCredencial(m_manager, resposta);
    return resposta;
}

// Builds, for an NFe with view and limit, "limite=1&Campos=...&Visao=TspdNFe&Filtro=chave=...".
// The field list given here must match the one used for counting delimiters when the reply is
// read.
QString TRotaDocumento::consultarChave(const QString &campos, const QString &chave, const Registro &registrar,
                                       bool comVisao, bool limite)
{
    return consultar((limite ? QStringLiteral("limite=1&Campos=") : QStringLiteral("Campos=")) + campos
                         + (comVisao ? QStringLiteral("&Visao=") + m_tipo.visao : QString())
                         + QStringLiteral("&Filtro=chave=") + ManagerClient::valor(chave),
                     registrar);
}

// Sets no limit, since one batch number may stand for several documents and each has its own line.
QString TRotaDocumento::consultarLote(const QString &campos, qlonglong lote, const Registro &registrar)
{
    return consultar(QStringLiteral("Campos=") + campos + QStringLiteral("&Visao=") + m_tipo.visao
                         + QStringLiteral("&Filtro=lote=") + QString::number(lote),
                     registrar);
}

// The XML is a complement, so this is a best effort: a failure, a refusal or a missing answer
// gives an empty text and does not stop the caller.
QString TRotaDocumento::consultarXMLCancelamento(const QString &chave, const Registro &registrar)
{
    try {
        const QString resposta = consultarChave(m_tipo.campoXmlCancelamento, chave, registrar, true);
        m_manager.validaException(resposta);
        QString xml = resposta.mid(9);
        // Cuts whatever follows the closing tag; when the tag is not there the text is returned as
        // it is.
        const qsizetype at = xml.indexOf(m_tipo.fimXmlCancelamento);
        if (at >= 0)
            xml.truncate(at + m_tipo.fimXmlCancelamento.size());
        return xml;
    } catch (const std::exception &) {
        return {};
    }
}

// Returns the manager's reply, or an empty text when the manager no longer has the document. An
// EAbort passes unchanged; other failures get the kind's own lead in front of their message.
QString TRotaDocumento::descartar(const QString &chave, bool omitirVazios)
{
    try {
        const QString resposta = m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/") + m_tipo.segmento
                                                          + QStringLiteral("/descarta"),
                                                      {{QStringLiteral("chaveNota"), chave}}, omitirVazios);
        m_manager.validaException(resposta);
        return resposta;
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString texto = MessageOf(e);
        // The manager no longer holds the document: nothing left to discard.
        if (!m_tipo.ausenteNoDescarte.isEmpty() && texto.contains(m_tipo.ausenteNoDescarte))
            return {};
        throw Exception(QCoreApplication::translate(m_tipo.contexto, m_tipo.liderDescarte) + texto);
    }
}

// Returns the reply even when it is a refusal: only a refused credential is raised here. The
// caller has to test the text, as resolver does.
QString TRotaDocumento::postar(const QString &rota, const ManagerFields &campos, bool omitirVazios,
                               const Registro &registrar)
{
    QString resposta;
    try {
        resposta = m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/") + m_tipo.segmento + QLatin1Char('/') + rota,
                                        campos, omitirVazios);
    } catch (const std::exception &e) {
        if (registrar)
            registrar(MessageOf(e), false);
        throw;
    }
    if (registrar)
        registrar(resposta, true);
    exigirCredencial(m_manager, resposta);
    return resposta;
}

// Works for the kind named in the argument, not for the object's own. Kinds outside the four give
// an empty text without a request.
QString TRotaDocumento::numeracaoDoManager(const QString &tipo)
{
    const QString t = tipo.toUpper();
    if (t != QLatin1String("NFCE") && t != QLatin1String("NFE") && t != QLatin1String("MDFE") && t != QLatin1String("CTE"))
        return {};
    const QString resposta =
        m_manager.get(QStringLiteral("/ManagerAPIWeb/") + t.toLower() + QStringLiteral("/modo?GetConfig=1"));
    for (const QString &linha : linhasDaResposta(resposta)) {
        // In "NumeroAutomatico=1" the sign is at 16 and the value is "1". Only the first "="
        // splits, so the value may contain others.
        const qsizetype eq = linha.indexOf(QLatin1Char('='));
        if (eq > 0 && linha.left(eq) == QLatin1String("NumeroAutomatico"))
            return linha.mid(eq + 1);
    }
    return {};
}

// Hands back the reply untested; it may be an exception text, which gravarXML checks for in what
// its buscar returns.
QString TRotaDocumento::baixarXML(const QString &chave)
{
    return m_manager.get(QStringLiteral("/ManagerAPIWeb/") + m_tipo.segmento + QStringLiteral("/xml?ChaveNota=")
                         + ManagerClient::valor(chave));
}

// Produces the manager's result from one of two sources: the consultar callback when given,
// otherwise the text in retorno. The contingency step runs on the full reply of the source used,
// which is why it reads retorno_completo in the first case.
TRetornoManager TRotaDocumento::obterRetorno(qlonglong id, const std::function<TRetornoManager()> &consultar,
                                             const QString &retorno, TAbaEdoc aba, const DescricaoSituacaoFn &descricao,
                                             const QString &modo)
{
    try {
        // Every field the answer carried is kept (the cancellation's
        // protocol and date, the closure's): the writers need them.
        TRetornoManager r =
            consultar ? consultar() : lerRetornoConsulta(retorno, double(id), m_manager.delimitador(), aba, descricao);
        r.id_documento = double(id);
        aplicarRetornoContingencia(r, modo, consultar ? r.retorno_completo : retorno);
        return r;
    } catch (const EManagerSemResposta &) {
        // Keeps the type of a missing answer; the handler below would turn it into a plain error
        // and the document would no longer be seen as waiting.
        throw;
    } catch (const std::exception &e) {
        // Every kind has named the document an NFe here.
        throw Exception(Textos::tr("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r")
                        + MessageOf(e));
    }
}

// Holds lote by reference, so the batch must outlive the returned function; documents are taken as
// they are when it is called. A reply is divided so that each document logs its own line, while a
// failure message goes whole to each.
TRotaDocumento::Registro TRotaDocumento::registroDoLote(const QString &operacao, TLoteDocumentos &lote)
{
    return [this, operacao, &lote](const QString &texto, bool respondeu) {
        for (const TLoteDocumentos::Documento &d : lote.documentos())
            registrarTroca(operacao, d.numero, respondeu ? linhaDaChave(texto, d.chave) : texto);
    };
}

void TRotaDocumento::registrarTroca(const QString &operacao, const QString &numero, const QString &texto)
{
    // A spoilt answer may hold NUL characters, which a text column refuses;
    // the row is kept without them.
    QString legivel = texto;
    legivel.remove(QChar(0));
    // A resolve of an NFe is recorded under the lead "Resolve NFE - ".
    m_logKaldo.Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                                    TextoLogRetorno(operacao + QLatin1Char(' ') + m_tipo.nomeLog + QStringLiteral(" - "),
                                                    numero, legivel));
}

// An id of 0 switches the check off, for callers that accept an update without effect or judge it
// themselves.
void TRotaDocumento::exigirAlteracao(const TQuery &q, qlonglong id)
{
    if (id != 0 && q.RowsAffected() == 0)
        documentoAlterado(id);
}

// SQL for the state string that writers compare. A null or blank status reads as D. During P the
// operation code is appended, so P with operation X gives "PX", while outside P a leftover code is
// ignored. concat skips nulls, so P without an operation stays "P", where || would give null.
QString TRotaDocumento::expressaoEstado() const
{
    const QString situacao = QStringLiteral("coalesce(nullif(%1, ''), 'D')").arg(m_tipo.colunaSituacao);
    if (m_tipo.colunaOperacao.isEmpty())
        return QStringLiteral("cast(%1 as text)").arg(situacao);
    return QStringLiteral("concat(%1, case when %2 = 'P' then %3 end)")
        .arg(situacao, m_tipo.colunaSituacao, m_tipo.colunaOperacao);
}

// Limits an update to rows still in the state read, so a concurrent change leads to zero rows
// instead of an overwrite. With alsoFrom holding "A" the test ends in "in (cast(:situacao_lida as
// text), 'A')". Each query that uses it must bind situacao_lida.
QString TRotaDocumento::condicaoLida(const QStringList &alsoFrom) const
{
    QString estados = QStringLiteral("cast(:situacao_lida as text)");
    for (const QString &s : alsoFrom)
        estados += QStringLiteral(", '%1'").arg(s);
    return QStringLiteral(" and %1 in (%2)").arg(expressaoEstado(), estados);
}

QString TRotaDocumento::semOperacao() const
{
    return ::semOperacao(m_tipo);
}

// Empty for a kind without an operation column, so the same update text serves it too.
QString TRotaDocumento::comOperacao(const QString &codigo) const
{
    return m_tipo.colunaOperacao.isEmpty() ? QString()
                                           : QStringLiteral(", %1 = '%2'").arg(m_tipo.colunaOperacao, codigo);
}

QString TRotaDocumento::condicaoAceito(const QString &situacao) const
{
    return condicaoAceitoDe(m_tipo, situacao);
}

void TRotaDocumento::exigirAceito(const TQuery &q, qlonglong id, const QString &situacao)
{
    exigirAceitoDe(m_tipo, q, id, situacao);
}

// Passes 0 to executar because zero rows is not yet an error here: the document may have become C
// meanwhile. exigirAceito then tells that case from a row that is gone.
void TRotaDocumento::cancelamentoSemResposta(qlonglong id)
{
    m_semResposta.ParamByName(QStringLiteral("id")).SetAsLargeInt(id);
    executar(m_semResposta, QString(), 0);
    exigirAceito(m_semResposta, id, QStringLiteral("C"));
}

// Raises when the document has left the state read. The row lock lasts only to the end of the
// surrounding transaction.
void TRotaDocumento::exigirEstado(qlonglong id, const QString &estadoLido)
{
    m_estado.ParamByName(QStringLiteral("id")).SetAsLargeInt(id);
    m_estado.ParamByName(QStringLiteral("situacao_lida")).SetAsString(estadoLido);
    executar(m_estado, QString(), id);
}

// Runs the statement, then checks that it changed a row; id 0 leaves out the check.
void TRotaDocumento::executar(TQuery &q, const QString &lead, qlonglong id)
{
    ConsultasTX2::executarComLead(q, lead);
    exigirAlteracao(q, id);
}

// Runs q between two switch statements, in one transaction. The switch is put off again before the
// row check and before depois, so the latter runs in normal mode. An update without effect raises
// before the commit and so undoes the whole sequence.
void TRotaDocumento::emModoReplicacao(TQuery &habilitar, TQuery &desabilitar, TQuery &q, qlonglong id, TQuery *depois)
{
    TDatabase &db = q.Database();
    try {
        TTransaction transacao(db);
        habilitar.ExecSQL();
        q.ExecSQL();
        const bool mudou = q.RowsAffected() > 0;
        desabilitar.ExecSQL();
        if (!mudou)
            documentoAlterado(id);
        if (depois)
            depois->ExecSQL();
        transacao.Commit();
    } catch (...) {
        // The rollback undoes the switch with the update; when the failure
        // came inside a transaction of the caller the switch is put off here.
        try {
            // PostgreSQL refuses further statements in a failed transaction, so the switch is only
            // tried outside one. Errors of this attempt are swallowed to keep them from hiding the
            // original.
            if (!db.InFailedTransaction())
                desabilitar.ExecSQL();
        } catch (...) {
        }
        // Rethrows the first failure; the inner handler has ended by now, so it is again the
        // current exception.
        throw;
    }
}

// Stores the document's XML from the best source available: the one in the answer, then what
// buscar brings, then semXml. If all are empty nothing is written. Both queries must have the
// parameters xml, situacao_lida and the one named in parametroId.
void TRotaDocumento::gravarXML(const TRetornoManager &r, const std::function<QString()> &buscar, const QString &semXml,
                               TQuery &xml, TQuery &xmlSeVazio, const QString &parametroId, const QString &situacaoLida,
                               const QString &lead)
{
    QString texto = r.xmlDestinatario;
    if (texto.isEmpty()) {
        try {
            texto = buscar();
            // An exception text must not be stored as XML. Two blanks take its place: not empty,
            // so semXml is not used, yet blank, so the choice below falls on xmlSeVazio.
            if (ManagerClient::validaExceptionSemRetornarExcecao(texto))
                texto = QStringLiteral("  ");
        } catch (const std::exception &) {
            // A failed download does not fail the answer.
            texto = semXml;
        }
        if (texto.isEmpty())
            texto = semXml;
    }
    if (texto.isEmpty())
        return;
    TQuery &q = texto.trimmed().isEmpty() ? xmlSeVazio : xml;
    q.ParamByName(QStringLiteral("xml")).SetAsString(texto);
    q.ParamByName(parametroId).SetAsLargeInt(qlonglong(r.id_documento));
    q.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    // A document moved meanwhile keeps its XML; its status writer says so.
    executar(q, lead, 0);
}

// An exception in passos skips the commit. Queries of the steps have to be on the kind's
// connection to be covered by this transaction.
void TRotaDocumento::numaTransacao(const std::function<void()> &passos)
{
    TTransaction transacao(TDatabase::Resolve(m_tipo.conexao));
    passos();
    transacao.Commit();
}

// A missing row gives an empty number and state, not an error; exigirProcessamento then turns it
// down. The query object is reused, so it is closed before and after.
TDocumentoLido TRotaDocumento::lerDocumento(qlonglong id)
{
    m_numero.Close();
    m_numero.ParamByName(QStringLiteral("id")).SetAsLargeInt(id);
    m_numero.Open();
    TDocumentoLido lido;
    if (!m_numero.IsEmpty()) {
        lido.numero = numeroComoTexto(m_numero.FieldByName(QStringLiteral("numero")).Value());
        lido.estado = m_numero.FieldByName(QStringLiteral("estado")).AsString();
    }
    m_numero.Close();
    return lido;
}

// Compares only the beginning, since an operation code may follow the status.
void TRotaDocumento::exigirProcessamento(qlonglong id, const QString &estadoLido)
{
    if (!estadoLido.startsWith(EstadoDocumento::Processamento))
        documentoAlterado(id);
}

// Concerns only states left by a cancellation; others pass whatever the manager says. The
// exception leaves the stored state as it is, so the document can be resolved later.
void TRotaDocumento::exigirCancelamentoResolvido(const QString &estadoLido, const QString &situacaoManager,
                                                 const QString &numero) const
{
    if (EstadoDocumento::deCancelamento(estadoLido) && !EstadoDocumento::cancelamentoResolvido(estadoLido, situacaoManager))
        throw Exception(::textoCancelamentoPendente(m_tipo, numero));
}

// Consults first and posts a resolve only if the status is one of passos.pendentes and the P is
// not from a cancellation. After that the outcome is read again and handed to aplicar. Failures
// other than EAbort are logged and not raised, so a batch can go on with the next document. The
// returned value is the last one read, or an empty one when the first consult failed, and is no
// proof that anything was written.
TRetornoManager TRotaDocumento::resolver(const TResolucao &passos, qlonglong id, const QString &chave,
                                         const TDocumentoLido &documento, const Log &log)
{
    TRetornoManager r;
    const QString &numero = documento.numero;
    const QString &delim = m_manager.delimitador();
    // A consult that cannot be read tells nothing: the document waits.
    const auto exigirLegivel = [&](const TRetornoManager &consulta) {
        // A manager exception passes this test: it is an answer, unlike a cut or malformed line.
        const QString &linha = consulta.retorno_completo;
        if (!ManagerClient::validaExceptionSemRetornarExcecao(linha) && !consultaLegivel(linha, delim, passos.delimitadores))
            throw Exception(textoRetornoIlegivel(numero));
    };
    try {
        // Declared outside the branch that takes it, so the lock is held until aplicar has
        // finished; it is released on leaving the try block, before a failure is logged.
        std::optional<TTravaResolucao> trava;
        exigirProcessamento(id, documento.estado);
        log(Textos::tr("Consultando %1 ...").arg(m_tipo.nome), CoresLog::Passo);
        r = passos.consultar();
        exigirLegivel(r);
        if (EstadoDocumento::deCancelamento(documento.estado)) {
            // A cancellation's P: its consult settles it, or it waits; the
            // manager is asked no resolve and nothing is discarded.
            exigirCancelamentoResolvido(documento.estado, r.situacao, numero);
            if (passos.resolvido)
                passos.resolvido(r);
        } else if (!passos.pendentes.contains(r.situacao)) {
            // The consult already gave a final status, so the manager need not be asked again.
            if (passos.resolvido)
                passos.resolvido(r);
        } else {
            log(Textos::tr("Setando parâmetros ..."), CoresLog::Passo);
            log(Textos::tr("Resolvendo %1...").arg(m_tipo.nome), CoresLog::Passo);
            // One user at a time asks the manager to resolve a document,
            // and holds it until the outcome is written; one another user
            // settled since it was read is not asked again.
            trava.emplace(m_trava, m_tipo, id);
            if (!trava->Obtida())
                throw Exception(textoResolvendoPorOutro(m_tipo, numero));
            // Taken after the lock, not before: another user may have settled the document between
            // its reading and this point.
            exigirEstado(id, documento.estado);
            const QString resposta = postar(QStringLiteral("resolve"), {{QStringLiteral("chaveNota"), chave}}, true,
                                            registro(QStringLiteral("Resolve"), numero));
            // The kind may recognise refusals of its own; the general exception test applies only
            // when it found none.
            std::optional<QString> recusa = passos.recusa ? passos.recusa(resposta) : std::nullopt;
            if (!recusa && ManagerClient::validaExceptionSemRetornarExcecao(resposta)) {
                try {
                    // Called to obtain the message, which is caught right here so that both sorts
                    // of refusal go on through the same path.
                    m_manager.validaException(resposta);
                } catch (const std::exception &e) {
                    recusa = MessageOf(e);
                }
            }
            if (recusa) {
                // The manager answered the resolve with its refusal: only
                // now does the kind's rule of typing and discard apply.
                if (passos.recusado)
                    passos.recusado(*recusa);
                // Ends in the handler that logs it, so aplicar is not reached after a refusal.
                throw Exception(*recusa);
            }
            r = passos.reler(resposta);
            exigirLegivel(r);
        }
        log(Textos::tr("Processando retorno..."), CoresLog::Passo);
        // Receives the state read at the start, not a fresh one, so that writers can detect a
        // change made in between.
        passos.aplicar(r, documento.estado);
    } catch (const EAbort &) {
        // An abort is the caller's to handle and is not logged as a failure of the document.
        throw;
    } catch (const EManagerSemResposta &e) {
        // Whether the manager acted is unknown: the document stays in
        // processing, and a later resolve asks again.
        log(textoSemResposta(numero) + QStringLiteral("\r") + e.Message(), CoresLog::Falha);
    } catch (const std::exception &e) {
        log(MessageOf(e), CoresLog::Falha);
    }
    return r;
}
