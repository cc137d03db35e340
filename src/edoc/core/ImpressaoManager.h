#pragma once
// Printing through the e-document manager, without windows: the manager's
// print and PDF requests per document kind, the rules that say which
// selected documents the manager can render, the end-of-batch message, the
// merged file's name, and the batch runs of the manifest print and preview.
//
// The manager renders only what it has authorised (or what was issued in
// contingency); everything else is the console's own conference report.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class ManagerClient;
class TDataSet;
class TDownloadPdf;

// One selected document as the print operations read it from a selection
// query (columns looked up by name, in any case; absent ones stay Null).
struct DocumentoImpressao
{
    QVariant id;                  // ID_MDFE, id_cte or id_nota_fiscal
    QString situacao;             // SITUACAO_MDFE or situacao
    QVariant formaEmissao;        // FORMA_EMISSAO
    QString numero;               // NUMERO_MDFE or numero_documento, as text
    QString serie;
    QString chave;                // CHAVE_ACESSO
    QVariant documentoManual;     // CT-e category's documento_manual
    QVariant tarjaCancelada;      // nfe_tarja_cancelada
    QVariant imprimeDocumentoPdf; // imprime_documento_pdf
};

DocumentoImpressao DocumentoDaLinha(const TDataSet &query);
// Every row of the query from the first, leaving it on its last row (as a
// walk of the query would).
QList<DocumentoImpressao> DocumentosDaSelecao(TDataSet &query);

// A value's text: whole numbers without decimals.
QString TextoValor(const QVariant &valor);

// The manager's paths and queries, keys written as the manager reads them
// ("Url" and "url" both occur). Every value is encoded, so a printer or a
// city with blanks stays one value; plain values are unchanged.
namespace RequisicaoImpressao {
QString imprimeMDFe(const QString &chave, const QString &impressora);
QString pdfMDFe(const QString &chave);
QString imprimeCTe(const QString &chave);
QString pdfCTe(const QString &chave);
QString imprimeNFe(const QString &chave, const QString &impressora);
QString pdfNFe(const QString &chave);
QString imprimeNFSe(const QString &cidade, const QString &numero, const QString &serie, const QString &chave,
                    const QString &impressora);
QString pdfNFSe(const QString &cidade, const QString &numero, const QString &serie, const QString &chave);
QString modoUnidadeTributada(bool imprimir);
} // namespace RequisicaoImpressao

// Normal emission is FORMA_EMISSAO 1; any other value is a contingency
// whose document may print before authorisation.
bool EmissaoNormal(const QVariant &formaEmissao);
bool MDFeImprimivel(const DocumentoImpressao &doc);
bool CTeImprimivel(const DocumentoImpressao &doc);
// The preview also takes FS-DA contingency (5) from the manager.
bool CTePreviewManager(const DocumentoImpressao &doc);
// Conference-report key of a CT-e the manager cannot render: 25 for a
// manual category, 5 otherwise.
int ChaveConferenciaCTe(const DocumentoImpressao &doc);
// A note not authorised in normal emission: it goes to the conference report.
bool NotaPendente(const DocumentoImpressao &doc);
bool NotaCancelada(const DocumentoImpressao &doc);
bool TarjaCancelada(const DocumentoImpressao &doc);

struct MensagemFimLote
{
    enum Tipo { Nenhuma, Aviso, Informacao };
    Tipo tipo = Nenhuma;
    QString texto;
};
// naoImpressos is joined with ", ". The "printed" information is for
// printing only, and is not given after a document of the batch failed.
MensagemFimLote FimDeLote(bool enviou, const QStringList &naoImpressos, bool impressao, bool falhou = false);

// The merged file's name: prefix + "ddmmyyyyhhmmss" + ".pdf" of the local clock.
QString NomeArquivoUnido(const QString &prefixo);
QString NomeArquivoUnido(const QString &prefixo, const QDateTime &momento);
// Replaces the clock of the merged files' names (tests); an empty function
// restores the local clock.
void DefineRelogioImpressao(std::function<QDateTime()> relogio);

struct ResultadoLote
{
    int enviados = 0;
    QStringList naoImpressos;  // numbers of the documents left out by the rules
    QStringList arquivos;      // PDFs downloaded, in selection order
    QStringList falhas;        // one text per document whose PDF was not kept
};

// Print of the manifests on the manager's printer, one request each. The
// first EXCEPTION reply raises and ends the batch (what was sent stays sent).
ResultadoLote ImprimeMDFeLote(ManagerClient &manager, const QList<DocumentoImpressao> &docs, const QString &impressora);
// The same for CT-e (the manager chooses its printer).
ResultadoLote ImprimeCTeLote(ManagerClient &manager, const QList<DocumentoImpressao> &docs);
// The PDFs of the printable manifests, each kept as "<key>.pdf" in the
// private folder. An EXCEPTION reply raises and ends the batch; a download
// that brings no PDF leaves that manifest out, its text in falhas (and in
// falha as it happens).
ResultadoLote PreviewMDFeLote(ManagerClient &manager, TDownloadPdf &download, const QList<DocumentoImpressao> &docs,
                              const std::function<void(const QString &)> &falha = {});

// Asks the manager for a document's PDF address, checks the reply for an
// EXCEPTION (which raises) before anything is downloaded, then downloads it
// into the private folder under nome. Returns the file's path, or an empty
// text with the reason in *motivo when no PDF was kept.
QString BaixaPdfDocumento(ManagerClient &manager, TDownloadPdf &download, const QString &requisicao, const QString &nome,
                          QString *motivo);
// The red line of a document whose PDF was not kept.
QString TextoFalhaDownload(const QString &documento, const QString &motivo);
