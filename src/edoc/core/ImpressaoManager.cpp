/*
 * Turns rows of a selection query into DocumentoImpressao records, decides by status and emission
 * form which of them the manager can render, and builds the request path for each document kind.
 * The batch functions walk the records in order, apply the rule for their kind, send one request
 * per accepted document and collect the outcome in a ResultadoLote, whose lists FimDeLote can turn
 * into the closing message. A reply is checked before it is counted or used as a download address.
 * The only state kept between calls is the replaceable clock behind the merged file names.
 */
#include "edoc/core/ImpressaoManager.h"

#include "edoc/core/DownloadPdf.h"
#include "edoc/core/ManagerClient.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TField.h"

#include <QCoreApplication>

namespace {

// Holds the replacement clock, built on first use and returned by reference so that
// DefineRelogioImpressao can assign to it. While it is empty, NomeArquivoUnido reads the local
// clock.
std::function<QDateTime()> &relogio()
{
    static std::function<QDateTime()> r;
    return r;
}

// The first name that exists as a column wins, even when its value is Null: later names are
// alternatives for a missing column, not for a missing value. With no such column the result is an
// invalid QVariant.
QVariant campo(const TDataSet &q, std::initializer_list<const char *> nomes)
{
    for (const char *nome : nomes) {
        if (TField *f = q.FindField(QString::fromLatin1(nome)))
            return f->Value();
    }
    return {};
}

QString v(const QString &texto)
{
    return ManagerClient::valor(texto);
}

// Null equals no number, so the rules built on this treat a Null FORMA_EMISSAO as not normal and a
// Null tarja as not set.
bool inteiroIgual(const QVariant &valor, int esperado)
{
    return !VariantText::IsNull(valor) && VariantText::AsFloat(valor) == esperado;
}

// Only a one-letter status can match: " a " becomes "A" and is looked up, while an empty or longer
// text gives false. The size test also keeps at(0) off an empty string.
bool situacaoEm(const DocumentoImpressao &doc, QStringView situacoes)
{
    const QString s = doc.situacao.trimmed().toUpper();
    return s.size() == 1 && situacoes.contains(s.at(0));
}

} // namespace

// Floating values are tested for a whole part so that a document number held as 12.0 reads "12";
// 12.5 and other types take the general conversion. Null gives an empty text.
QString TextoValor(const QVariant &valor)
{
    if (VariantText::IsNull(valor))
        return {};
    const int tipo = valor.metaType().id();
    if (tipo == QMetaType::Double || tipo == QMetaType::Float) {
        const double d = valor.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
    }
    return VariantText::AsString(valor);
}

// Manifest, CT-e and note queries name their columns differently, so the alternatives are tried in
// order and one record type serves them all.
DocumentoImpressao DocumentoDaLinha(const TDataSet &q)
{
    DocumentoImpressao d;
    d.id = campo(q, {"ID_MDFE", "id_cte", "id_nota_fiscal"});
    d.situacao = VariantText::AsString(campo(q, {"SITUACAO_MDFE", "situacao"}));
    d.formaEmissao = campo(q, {"FORMA_EMISSAO"});
    d.numero = TextoValor(campo(q, {"NUMERO_MDFE", "numero_documento"}));
    d.serie = TextoValor(campo(q, {"serie"}));
    d.chave = VariantText::AsString(campo(q, {"CHAVE_ACESSO"})).trimmed();
    d.documentoManual = campo(q, {"documento_manual"});
    d.tarjaCancelada = campo(q, {"nfe_tarja_cancelada"});
    d.imprimeDocumentoPdf = campo(q, {"imprime_documento_pdf"});
    return d;
}

QList<DocumentoImpressao> DocumentosDaSelecao(TDataSet &query)
{
    QList<DocumentoImpressao> docs;
    query.First();
    while (!query.Eof()) {
        docs.append(DocumentoDaLinha(query));
        query.Next();
    }
    return docs;
}

namespace RequisicaoImpressao {

QString imprimeMDFe(const QString &chave, const QString &impressora)
{
    return QStringLiteral("/ManagerAPIWeb/mdfe/imprime?ChaveNota=") + v(chave) + QStringLiteral("&Impressora=") + v(impressora)
           + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0");
}

QString pdfMDFe(const QString &chave)
{
    return QStringLiteral("/ManagerAPIWeb/mdfe/imprime?ChaveNota=") + v(chave) + QStringLiteral("&Url=1");
}

QString imprimeCTe(const QString &chave)
{
    return QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") + v(chave)
           + QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1");
}

QString pdfCTe(const QString &chave)
{
    return QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") + v(chave) + QStringLiteral("&url=1");
}

QString imprimeNFe(const QString &chave, const QString &impressora)
{
    return QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + v(chave) + QStringLiteral("&Impressora=") + v(impressora)
           + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0");
}

QString pdfNFe(const QString &chave)
{
    return QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + v(chave) + QStringLiteral("&url=1&ModoImpressao=PDF");
}

// Common start of the NFS-e requests, which identify the note by city, RPS number and series as
// well as by key; the print and PDF variants append their own endings.
static QString nfse(const QString &cidade, const QString &numero, const QString &serie, const QString &chave)
{
    return QStringLiteral("/ManagerAPIWeb/nfse/imprime?NomeCidade=") + v(cidade) + QStringLiteral("&NumRPS=") + v(numero)
           + QStringLiteral("&SerieRPS=") + v(serie) + QStringLiteral("&ChaveNota=") + v(chave);
}

QString imprimeNFSe(const QString &cidade, const QString &numero, const QString &serie, const QString &chave,
                    const QString &impressora)
{
    return nfse(cidade, numero, serie, chave) + QStringLiteral("&Impressora=") + v(impressora)
           + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0");
}

QString pdfNFSe(const QString &cidade, const QString &numero, const QString &serie, const QString &chave)
{
    return nfse(cidade, numero, serie, chave) + QStringLiteral("&url=1");
}

QString modoUnidadeTributada(bool imprimir)
{
    return QStringLiteral("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=") + (imprimir ? QLatin1Char('1') : QLatin1Char('0'));
}

} // namespace RequisicaoImpressao

bool EmissaoNormal(const QVariant &formaEmissao)
{
    return inteiroIgual(formaEmissao, 1);
}

// Status E passes here but not in CTeImprimivel: with FORMA_EMISSAO 1, an "E" manifest is
// printable and an "E" CT-e is not.
bool MDFeImprimivel(const DocumentoImpressao &doc)
{
    return situacaoEm(doc, u"EAC") || !EmissaoNormal(doc.formaEmissao);
}

bool CTeImprimivel(const DocumentoImpressao &doc)
{
    return situacaoEm(doc, u"AC") || !EmissaoNormal(doc.formaEmissao);
}

// Narrower than CTeImprimivel outside normal emission: status "E" with form 2 can be printed but
// is not previewed through the manager, while form 5 passes both.
bool CTePreviewManager(const DocumentoImpressao &doc)
{
    return situacaoEm(doc, u"AC") || inteiroIgual(doc.formaEmissao, 5);
}

int ChaveConferenciaCTe(const DocumentoImpressao &doc)
{
    return !VariantText::IsNull(doc.documentoManual) && VariantText::AsFloat(doc.documentoManual) != 0 ? 25 : 5;
}

// A cancelled note in normal emission is pending too, since only "A" is excluded. Code that treats
// the two differently has to test NotaCancelada as well.
bool NotaPendente(const DocumentoImpressao &doc)
{
    return !situacaoEm(doc, u"A") && EmissaoNormal(doc.formaEmissao);
}

bool NotaCancelada(const DocumentoImpressao &doc)
{
    return situacaoEm(doc, u"C");
}

bool TarjaCancelada(const DocumentoImpressao &doc)
{
    return inteiroIgual(doc.tarjaCancelada, 1);
}

// The cases are tried in order, the first match deciding. With "12" and "15" left out and others
// sent, one warning names both and adds that the rest were printed. With nothing left out, a
// preview or a failed batch gets Nenhuma and an empty text.
MensagemFimLote FimDeLote(bool enviou, const QStringList &naoImpressos, bool impressao, bool falhou)
{
    const QString naoSerao = QCoreApplication::translate("ImpressaoManager", "Os Documentos ") + naoImpressos.join(QStringLiteral(", "))
                             + QCoreApplication::translate("ImpressaoManager",
                                                         " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    if (!enviou)
        return {MensagemFimLote::Aviso, naoSerao};
    if (!naoImpressos.isEmpty())
        return {MensagemFimLote::Aviso, naoSerao + QLatin1Char('\r') + QCoreApplication::translate("ImpressaoManager", "OS outros Documentos Selecionados foram impressos!")};
    if (impressao && !falhou)
        return {MensagemFimLote::Informacao, QCoreApplication::translate("ImpressaoManager", "Documentos impressos na impressora padrão!")};
    return {};
}

// Day comes first and hours run to 23: 5 March 2024, 14:07:09 gives prefix + "05032024140709.pdf".
QString NomeArquivoUnido(const QString &prefixo, const QDateTime &momento)
{
    return prefixo + momento.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".pdf");
}

QString NomeArquivoUnido(const QString &prefixo)
{
    return NomeArquivoUnido(prefixo, relogio() ? relogio()() : QDateTime::currentDateTime());
}

void DefineRelogioImpressao(std::function<QDateTime()> r)
{
    relogio() = std::move(r);
}

ResultadoLote ImprimeMDFeLote(ManagerClient &manager, const QList<DocumentoImpressao> &docs, const QString &impressora)
{
    ResultadoLote r;
    for (const DocumentoImpressao &doc : docs) {
        if (!MDFeImprimivel(doc)) {
            r.naoImpressos.append(doc.numero);
            continue;
        }
        // The count rises only after the reply passes validaException, so enviados holds accepted
        // requests. When it raises, the partial result is lost to the caller.
        manager.validaException(manager.get(RequisicaoImpressao::imprimeMDFe(doc.chave, impressora)));
        ++r.enviados;
    }
    return r;
}

ResultadoLote ImprimeCTeLote(ManagerClient &manager, const QList<DocumentoImpressao> &docs)
{
    ResultadoLote r;
    for (const DocumentoImpressao &doc : docs) {
        if (!CTeImprimivel(doc)) {
            r.naoImpressos.append(doc.numero);
            continue;
        }
        manager.validaException(manager.get(RequisicaoImpressao::imprimeCTe(doc.chave)));
        ++r.enviados;
    }
    return r;
}

QString TextoFalhaDownload(const QString &documento, const QString &motivo)
{
    return QStringLiteral("PDF do documento %1 não obtido: %2").arg(documento, motivo);
}

QString BaixaPdfDocumento(ManagerClient &manager, TDownloadPdf &download, const QString &requisicao, const QString &nome,
                          QString *motivo)
{
    const QString endereco = manager.get(requisicao);
    manager.validaException(endereco);
    // The request and its check stay outside this try, so a manager EXCEPTION ends the batch,
    // while a failed download only yields an empty path and a reason. EAbort is caught first and
    // passed on; the general handler would otherwise turn a cancellation into an ordinary failure.
    try {
        return download.baixar(endereco, nome);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        if (motivo)
            *motivo = e.Message();
        return {};
    }
}

ResultadoLote PreviewMDFeLote(ManagerClient &manager, TDownloadPdf &download, const QList<DocumentoImpressao> &docs,
                              const std::function<void(const QString &)> &falha)
{
    ResultadoLote r;
    for (const DocumentoImpressao &doc : docs) {
        if (!MDFeImprimivel(doc)) {
            r.naoImpressos.append(doc.numero);
            continue;
        }
        // Counted before the download, unlike in the print batches: on a normal return enviados
        // equals the files plus the failures.
        ++r.enviados;
        QString motivo;
        const QString arquivo =
            BaixaPdfDocumento(manager, download, RequisicaoImpressao::pdfMDFe(doc.chave), doc.chave + QStringLiteral(".pdf"), &motivo);
        if (arquivo.isEmpty()) {
            r.falhas.append(TextoFalhaDownload(doc.chave, motivo));
            if (falha)
                falha(r.falhas.last());
            continue;
        }
        r.arquivos.append(arquivo);
    }
    return r;
}
