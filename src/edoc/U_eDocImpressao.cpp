// Printing, preview and XML export of the console's documents through the
// e-document manager. The manager renders what it authorised; the rest goes
// to the console's conference reports under key 5 (or 25) of
// KALDO.CLAUSULA_IN. The requests, rules, downloads and file writing live in
// edoc/core; here are the selections, the dialogs and the log.
#include "edoc/U_eDoc.h"

#include "edoc/core/ConferenciaEdoc.h"
#include "edoc/core/DownloadPdf.h"
#include "edoc/core/ExportaXml.h"
#include "edoc/core/ImpressaoManager.h"
#include "framework/core/U_RotinasArquivo.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/core/Exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

namespace {

// Selected documents of the other tabs over key 1, as their tabs hand them
// over; a tab that brings its own query keeps it.
const char *const kSqlCTeSelecionado =
    "/*PRG# 9071*/\n"
    "select c.id_cte, c.serie, c.especie, c.numero_documento, c.situacao, c.chave_acesso, c.forma_emissao,\n"
    "       coalesce(k.documento_manual, 0) documento_manual, c.emitente_id_entidade\n"
    "  from kaldo_fis.cte c\n"
    "  left join kaldo_fis.categoria_cte k on k.id_categoria_cte = c.id_categoria_cte\n"
    " where c.id_cte in (select numero from kaldo.clausula_in where chave = 1)\n"
    " order by c.data_criacao, c.serie, c.especie, c.numero_documento";

// Serves both note queries. The left joins keep a note whose company or parameter row is missing,
// and coalesce then turns both print options into 0: no cancelled stamp and no PDF mode.
const char *const kSqlNotasSelecionadas =
    "/*PRG# 9072*/\n"
    "select n.id_nota_fiscal, n.serie, n.especie, n.numero_documento, n.situacao, n.chave_acesso, n.forma_emissao,\n"
    "       n.codigo_empresa, e.cidade || ' - ' || e.uf cidade, e.razao_social nome_empresa,\n"
    "       coalesce(p.nfe_tarja_cancelada, 0) nfe_tarja_cancelada,\n"
    "       coalesce(p.imprime_documento_pdf, 0) imprime_documento_pdf\n"
    "  from kaldo_nfe.nota_fiscal n\n"
    "  left join kaldo_fis.empresa e on e.codigo_empresa = n.codigo_empresa\n"
    "  left join kaldo_ven.parametros p on p.codigo_empresa = n.codigo_empresa\n"
    " where n.id_nota_fiscal in (select numero from kaldo.clausula_in where chave = 1)\n"
    " order by n.data_criacao, n.serie, n.especie, n.numero_documento";

// An existence test, so one row is enough. An item with a null in either unit does not count as
// different, because comparing with null is never true in SQL.
const char *const kSqlUnidadeDiferente =
    "/*PRG# 9073*/\n"
    "select 1 from kaldo_nfe.item_nota i\n"
    " where i.id_nota_fiscal = :id_nota_fiscal and i.unidade_medida <> i.unidade_tributavel\n"
    " limit 1";

// Rows whose XML has not arrived are filtered out, so the caller can read an empty result as not
// available yet.
const char *const kSqlXMLMDeExportados =
    "/*PRG# 9074*/\n"
    "select chave, arquivo_zip_nome, arquivo_xml from kaldo_fis.mde_xmlnfe\n"
    " where arquivo_xml is not null and chave = :chave";

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TF_eDoc)
};

// A message of another type shows no box, which lets callers pass the result of FimDeLote without
// testing it.
void mostrar(const MensagemFimLote &m)
{
    if (m.tipo == MensagemFimLote::Aviso)
        MessageDlg(m.texto, TMsgDlgType::mtWarning, mbOK);
    else if (m.tipo == MensagemFimLote::Informacao)
        MessageDlg(m.texto, TMsgDlgType::mtInformation, mbOK);
}

// Shows the warning and leaves by EAbort. As it does not return, the callers need no return after
// it, and their scope objects are still destroyed on the way out.
[[noreturn]] void nenhumSelecionado()
{
    MessageDlg(Textos::tr("Nenhum Documento Selecionado para ser Impresso!"), TMsgDlgType::mtWarning, mbOK);
    Abort();
}

// Opens the query if it is closed and hands back the same object, so it can wrap a selection call.
// A query that is already open is not run again.
TQuery &aberta(TQuery &q)
{
    if (!q.Active())
        q.Open();
    return q;
}

// The access key names a document in messages; one that has no key yet goes by its number.
QString nomeDocumento(const DocumentoImpressao &doc)
{
    return doc.chave.isEmpty() ? doc.numero : doc.chave;
}

} // namespace

void TF_eDoc::criarComponentesImpressao()
{
    // Trimmed before the test, so a text of blanks counts as no query and gets the default.
    if (Q_CTeSelecionado.SQL.Text().trimmed().isEmpty())
        Q_CTeSelecionado.SQL.SetText(QString::fromUtf8(kSqlCTeSelecionado));
    for (TQuery *q : {&Q_NFeSelecionada, &Q_NFSeSelecionada}) {
        if (q->SQL.Text().trimmed().isEmpty())
            q->SQL.SetText(QString::fromUtf8(kSqlNotasSelecionadas));
    }
}

namespace {

bool notaDestinadaAberta(const TF_eDoc &c)
{
    // The order of the tests matters: FindField comes before FieldByName, so a query without the
    // importada column simply answers false.
    return c.vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo") && c.Q_NotasDestinadas.Active()
           && !c.Q_NotasDestinadas.IsEmpty() && c.Q_NotasDestinadas.FindField(QStringLiteral("importada"))
           && c.Q_NotasDestinadas.FieldByName(QStringLiteral("importada")).AsInteger() == 1;
}

// An imported destined note is handled apart from the tabs: vTipo tells
// which of print, preview or export it asked for. True when it was handled.
bool tratouNotaDestinada(TF_eDoc &c, const QString &tipo)
{
    if (!notaDestinadaAberta(c))
        return false;
    // Must be set before the call, because gerenciarNotaDestinada chooses its branch by it.
    c.vTipo = tipo;
    try {
        c.gerenciarNotaDestinada();
    } catch (const EAbort &) {
        // Its reason is on the log or in a box already.
    } catch (const Exception &e) {
        c.exibirLog(e.Message(), clRed);
    }
    // True even after a failure, otherwise the caller would go on to process the selection of the
    // active tab as well.
    return true;
}

// The PDF of one document for the kinds whose run goes on past a failing
// document: an EXCEPTION reply or a download that brought no PDF is a red
// line and the document is left out.
QString pdfOuLinhaVermelha(TF_eDoc &c, TDownloadPdf &download, const DocumentoImpressao &doc, const QString &requisicao,
                           const QString &nome)
{
    // Both kinds of failure return an empty name, and the callers test just that. An abort is
    // rethrown because EAbort is itself an Exception and the second handler would log it and let
    // the run go on.
    try {
        QString motivo;
        const QString arquivo = BaixaPdfDocumento(c.IdHTTP1, download, requisicao, nome, &motivo);
        if (arquivo.isEmpty())
            c.exibirLog(TextoFalhaDownload(nomeDocumento(doc), motivo), clRed);
        return arquivo;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        c.exibirLog(e.Message(), clRed);
        return {};
    }
}

} // namespace

// Takes one of three routes: an imported destined note, a batch of MDFe or CTe, or the notes. The
// first two differ from the third on errors: a batch lets them out to the caller, while the note
// route swallows them at its end.
void TF_eDoc::imprimeFacade()
{
    if (tratouNotaDestinada(*this, QStringLiteral("Imprimir")))
        return;

    if (abaMDFeAtiva() || abaCTeAtiva()) {
        const bool mdfe = abaMDFeAtiva();
        // Lives until the end of this block, so it covers the final message box and is also
        // released when an exception leaves.
        ToolbarDesabilitada toolbar(*this);
        TQuery &q = mdfe ? selecionarMDFe() : aberta(selecionarCTe());
        if (q.IsEmpty())
            nenhumSelecionado();
        const QList<DocumentoImpressao> docs = DocumentosDaSelecao(q);
        // An EXCEPTION ends the batch and reaches the error window.
        const ResultadoLote lote = mdfe ? ImprimeMDFeLote(IdHTTP1, docs, impressoraUsuario()) : ImprimeCTeLote(IdHTTP1, docs);
        // The first argument says whether anything was sent and the second names what was not. The
        // third is true on the print routes and false in previewMDFe.
        mostrar(FimDeLote(lote.enviados > 0, lote.naoImpressos, true));
        return;
    }

    // Notes: failures end the run without a box, except a document the
    // manager refused, which is a red line while the run goes on.
    LimpaClausulaIn(5);
    ToolbarDesabilitada toolbar(*this);
    try {
        TQuery &q = aberta(selecionarNFe());
        if (q.IsEmpty())
            nenhumSelecionado();
        // Comes after the empty test and before the first request, so the manager has the right
        // unit mode when it renders. If the manager refuses it, the exception ends the run with
        // nothing printed.
        configurarImpressaoUnidadeTributada();
        const QList<DocumentoImpressao> docs = DocumentosDaSelecao(q);
        const bool nfse = TabVisible(TabSheetNFSe);
        // Without an open parameter query, or without that column, the city is empty and goes to
        // the manager that way.
        const QString cidade = Q_Parametros.Active() && Q_Parametros.FindField(QStringLiteral("cidade"))
                                   ? Q_Parametros.FieldByName(QStringLiteral("cidade")).AsString()
                                   : QString();
        // These three collect the outcome for FimDeLote: something went out, something failed, and
        // the numbers of the notes left out.
        bool enviou = false;
        bool falhou = false;
        QStringList naoImpressos;
        // The first document decides for the whole batch, so notes of companies with different
        // settings all follow the first one's mode.
        const bool modoPdf = !docs.isEmpty() && VariantText::AsFloat(docs.first().imprimeDocumentoPdf) != 0;
        if (modoPdf) {
            TDownloadPdf download;
            // The download follows the same time limit as the requests to the manager.
            download.timeoutMs = IdHTTP1.timeoutMs;
            QStringList arquivos;
            for (const DocumentoImpressao &doc : docs) {
                // The manager has no PDF for a pending note, so its id goes to key 5 instead. With
                // one pending note, one failed download and one good one, key 5 gets one id,
                // falhou is true and one file is printed.
                if (NotaPendente(doc)) {
                    InsereClausulaIn(5, doc.id);
                    continue;
                }
                // An NFS-e file is named by the document number and an NF-e file by its access
                // key.
                const QString arquivo =
                    nfse ? pdfOuLinhaVermelha(*this, download, doc, RequisicaoImpressao::pdfNFSe(cidade, doc.numero, doc.serie, doc.chave),
                                              doc.numero + QStringLiteral(".pdf"))
                         : pdfOuLinhaVermelha(*this, download, doc, RequisicaoImpressao::pdfNFe(doc.chave),
                                              doc.chave + QStringLiteral(".pdf"));
                if (arquivo.isEmpty())
                    falhou = true;
                else
                    arquivos << arquivo;
            }
            if (!arquivos.isEmpty()) {
                // Joined into one file first, so the whole batch is a single print job.
                const QString danfes = UnePDFs(arquivos, NomeArquivoUnido(QStringLiteral("Danfe")));
                // Printed only when a printer took the job; without one the
                // file stays for the user, named in the log.
                if (!ImprimeArquivo(danfes)) {
                    exibirLog(Textos::tr("Não foi possível imprimir: nenhuma impressora aceitou o documento. O arquivo foi gravado em: ")
                                  + QDir::toNativeSeparators(danfes),
                              clRed);
                    falhou = true;
                }
                enviou = true;
            }
        } else {
            // Empty when the user chose no printer; the request is sent all the same.
            const QString impressora = impressoraUsuario();
            for (const DocumentoImpressao &doc : docs) {
                if (NotaPendente(doc)) {
                    // A cancelled note whose company uses the stamp goes to key 5 for the report
                    // below and counts as sent. Other pending notes are named in the final message
                    // as not printed.
                    if (NotaCancelada(doc) && TarjaCancelada(doc)) {
                        InsereClausulaIn(5, doc.id);
                        enviou = true;
                    } else {
                        naoImpressos << doc.numero;
                    }
                    continue;
                }
                // The try is inside the loop, so a refused note is logged and the next one is
                // still sent. An abort is not a refusal and ends the run.
                try {
                    validaException(managerGet(
                        nfse ? RequisicaoImpressao::imprimeNFSe(cidade, doc.numero, doc.serie, doc.chave, impressora)
                             : RequisicaoImpressao::imprimeNFe(doc.chave, impressora)));
                    enviou = true;
                } catch (const EAbort &) {
                    throw;
                } catch (const Exception &e) {
                    exibirLog(e.Message(), clRed);
                    falhou = true;
                }
            }
        }
        mostrar(FimDeLote(enviou, naoImpressos, true, falhou));
        if (!docs.isEmpty() && NotaCancelada(docs.last()) && TarjaCancelada(docs.last())) {
            // In PDF mode key 5 holds the drafts too; the stamped print is for
            // the cancelled notes only.
            if (modoPdf) {
                LimpaClausulaIn(5);
                for (const DocumentoImpressao &doc : docs) {
                    if (NotaCancelada(doc) && TarjaCancelada(doc))
                        InsereClausulaIn(5, doc.id);
                }
            }
            // Key 5 now holds just cancelled notes with the stamp, whichever mode ran: direct
            // printing adds no others, and PDF mode has rebuilt the list above.
            ConferenciaEdoc::Instance().imprimeDanfeCancelada(*this);
        }
    } catch (const Exception &) {
        // Ends silently, as the empty selection does.
    }
}

// The tabs are asked in turn and NF-e is the fallback when none of the other three is active.
// Errors that escape a preview end here as a red log line, not in the caller.
void TF_eDoc::previewFacade()
{
    if (tratouNotaDestinada(*this, QStringLiteral("Visualizar")))
        return;
    try {
        if (abaCTeAtiva())
            previewCTe();
        else if (abaMDFeAtiva())
            previewMDFe();
        else if (abaNFSeAtiva())
            previewNFSe();
        else
            previewNFe();
    } catch (const EAbort &) {
        // Its reason is on the log or in a box already.
    } catch (const Exception &e) {
        exibirLog(e.Message(), clRed);
    }
}

// An empty selection leaves by EAbort, which previewFacade swallows. Unlike the other previews
// this one has no conference report, so it does not touch key 5.
void TF_eDoc::previewMDFe()
{
    ToolbarDesabilitada toolbar(*this);
    TQuery &q = selecionarMDFe();
    if (q.IsEmpty())
        nenhumSelecionado();
    TDownloadPdf download;
    download.timeoutMs = IdHTTP1.timeoutMs;
    // The callback receives the lines the batch wants logged and writes them in red.
    const ResultadoLote lote =
        PreviewMDFeLote(IdHTTP1, download, DocumentosDaSelecao(q), [this](const QString &linha) { exibirLog(linha, clRed); });
    // The message comes before the file is opened, and the file is skipped when no document
    // brought a PDF.
    mostrar(FimDeLote(lote.enviados > 0, lote.naoImpressos, false));
    if (!lote.arquivos.isEmpty())
        AbreArquivo(UnePDFs(lote.arquivos, NomeArquivoUnido(QStringLiteral("MDFe"))));
}

// Splits the selection in three: documents the manager renders become one merged PDF, and the rest
// go to key 5 or 25 for two separate conference reports. With three for the manager and one for
// each key, the user gets one PDF and two previews.
void TF_eDoc::previewCTe()
{
    ConferenciaEdoc &conferencia = ConferenciaEdoc::Instance();
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    // Declared outside the block because they are read after it. They keep what was set before a
    // failure, so the ids already stored still get their report.
    bool chave5 = false;
    bool chave25 = false;
    {
        // The inner block ends this object's life before the conference previews start.
        ToolbarDesabilitada toolbar(*this);
        conferencia.reiniciaPaginaDacte(*this);
        try {
            TQuery &q = aberta(selecionarCTe());
            if (q.IsEmpty())
                nenhumSelecionado();
            TDownloadPdf download;
            download.timeoutMs = IdHTTP1.timeoutMs;
            QStringList arquivos;
            for (const DocumentoImpressao &doc : DocumentosDaSelecao(q)) {
                if (!CTePreviewManager(doc)) {
                    // The same number picks the list and the flag. 25 sets chave25 and any other
                    // value sets chave5, so a new key would need its own flag and preview call.
                    const int chave = ChaveConferenciaCTe(doc);
                    InsereClausulaIn(chave, doc.id);
                    (chave == 25 ? chave25 : chave5) = true;
                    continue;
                }
                const QString arquivo =
                    pdfOuLinhaVermelha(*this, download, doc, RequisicaoImpressao::pdfCTe(doc.chave), doc.chave + QStringLiteral(".pdf"));
                if (!arquivo.isEmpty())
                    arquivos << arquivo;
            }
            if (!arquivos.isEmpty())
                AbreArquivo(UnePDFs(arquivos, NomeArquivoUnido(QStringLiteral("Dactes"))));
        } catch (const Exception &) {
            // Ends silently; the conference reports still run.
        }
    }
    // Reset a second time, after the downloads and before either report.
    conferencia.reiniciaPaginaDacte(*this);
    if (chave5)
        conferencia.previewDacte(*this, false);
    if (chave25)
        conferencia.previewDacte(*this, true);
}

// Shows the authorised notes as one merged PDF and then hands the pending ones to the conference
// report through key 5. The file names are kept in the member sDanfes, which is cleared before and
// after the run.
void TF_eDoc::previewNFe()
{
    LimpaClausulaIn(5);
    {
        ToolbarDesabilitada toolbar(*this);
        sDanfes.clear();
        try {
            TQuery &q = aberta(selecionarNFe());
            if (q.IsEmpty())
                nenhumSelecionado();
            // Sent before the downloads, since the unit mode affects what the manager puts in the
            // PDFs. A refusal throws, so nothing is downloaded and the run goes straight to the
            // conference report.
            configurarImpressaoUnidadeTributada();
            exibirLog(Textos::tr("Buscando documentos eletrônicos..."), clBlack);
            const bool nfse = TabVisible(TabSheetNFSe);
            const QString cidade = Q_Parametros.Active() && Q_Parametros.FindField(QStringLiteral("cidade"))
                                       ? Q_Parametros.FieldByName(QStringLiteral("cidade")).AsString()
                                       : QString();
            TDownloadPdf download;
            download.timeoutMs = IdHTTP1.timeoutMs;
            for (const DocumentoImpressao &doc : DocumentosDaSelecao(q)) {
                // Tested before the kind of document, so a pending note of either kind goes to the
                // report and no request is made for it.
                if (NotaPendente(doc)) {
                    InsereClausulaIn(5, doc.id);
                } else if (nfse) {
                    exibirLog(Textos::tr("Realizando download da NFS-e ") + doc.numero + QStringLiteral(" ..."), clBlack);
                    const QString arquivo = pdfOuLinhaVermelha(*this, download, doc,
                                                               RequisicaoImpressao::pdfNFSe(cidade, doc.numero, doc.serie, doc.chave),
                                                               doc.numero + QStringLiteral(".pdf"));
                    if (!arquivo.isEmpty())
                        sDanfes << arquivo;
                } else {
                    exibirLog(Textos::tr("Realizando download da NF-e ") + doc.numero + QStringLiteral(" ..."), clBlack);
                    const QString arquivo = pdfOuLinhaVermelha(*this, download, doc, RequisicaoImpressao::pdfNFe(doc.chave),
                                                               doc.chave + QStringLiteral(".pdf"));
                    if (!arquivo.isEmpty())
                        sDanfes << arquivo;
                }
                // Lets the window process its pending events between downloads, so the log lines
                // can appear while a long selection is still running.
                TApplication::ProcessMessages();
            }
            // When every download failed or all the notes were pending, no file is opened and the
            // success line is not logged.
            if (!sDanfes.isEmpty()) {
                exibirLog(Textos::tr("Donwload realizado com sucesso, abrindo arquivo ..."), clBlack);
                AbreArquivo(UnePDFs(sDanfes, NomeArquivoUnido(QStringLiteral("Danfe"))));
            }
        } catch (const Exception &) {
            // Ends silently; the conference report still runs.
        }
        // Reached after a caught failure too, so names from this run do not stay behind in the
        // member.
        sDanfes.clear();
    }
    // Called on success and failure alike; when no note was pending, key 5 is simply empty. It
    // stands outside the block, after the toolbar object is gone.
    ConferenciaEdoc::Instance().previewDanfe(*this);
}

// Works like the note preview but reads its own query, keeps the file names in a local list and
// does not send the unit mode.
void TF_eDoc::previewNFSe()
{
    LimpaClausulaIn(5);
    {
        ToolbarDesabilitada toolbar(*this);
        try {
            // Called for its effect on the selection; the query it returns is not used here. The
            // reopening below then reads the rows afresh instead of showing those of an earlier
            // selection.
            selecionarNFe();
            Q_NFSeSelecionada.Close();
            Q_NFSeSelecionada.Open();
            if (Q_NFSeSelecionada.IsEmpty())
                nenhumSelecionado();
            const QString cidade = Q_Parametros.Active() && Q_Parametros.FindField(QStringLiteral("cidade"))
                                       ? Q_Parametros.FieldByName(QStringLiteral("cidade")).AsString()
                                       : QString();
            TDownloadPdf download;
            download.timeoutMs = IdHTTP1.timeoutMs;
            QStringList arquivos;
            for (const DocumentoImpressao &doc : DocumentosDaSelecao(Q_NFSeSelecionada)) {
                // Same split as for NF-e: a pending document is left to the conference report and
                // the others are downloaded.
                if (NotaPendente(doc)) {
                    InsereClausulaIn(5, doc.id);
                    continue;
                }
                const QString arquivo = pdfOuLinhaVermelha(*this, download, doc,
                                                           RequisicaoImpressao::pdfNFSe(cidade, doc.numero, doc.serie, doc.chave),
                                                           doc.numero + QStringLiteral(".pdf"));
                if (!arquivo.isEmpty())
                    arquivos << arquivo;
            }
            if (!arquivos.isEmpty())
                AbreArquivo(UnePDFs(arquivos, NomeArquivoUnido(QStringLiteral("Danfe"))));
        } catch (const Exception &) {
            // Ends silently; the conference report still runs.
        }
    }
    // Runs after the block whatever happened inside it, with the ids stored so far.
    ConferenciaEdoc::Instance().previewNFSe(*this);
}

// Handles the current row of the destined notes according to vTipo, which tratouNotaDestinada has
// just set. An Abort in here follows a red line already in the log, and the caller swallows it so
// the reason is not shown twice.
void TF_eDoc::gerenciarNotaDestinada()
{
    limparLog();
    const QString chave = Q_NotasDestinadas.FieldByName(QStringLiteral("chave_acesso_nfe")).AsString().trimmed();

    // Export reads the XML from the database and not from the manager, and it returns before the
    // test of the document kind.
    if (vTipo == QLatin1String("Exportar")) {
        TQuery q;
        q.SQL.SetText(QString::fromUtf8(kSqlXMLMDeExportados));
        q.ParamByName(QStringLiteral("chave")).SetValue(chave);
        q.Open();
        if (q.IsEmpty()) {
            exibirLog(Textos::tr("Documento eletrônico ainda não disponibilizado pela Sefaz..."), clRed);
            return;
        }
        // The extension is added before the name is cleaned, so a stored name abc becomes abc.xml.
        // The same cleaned name is offered in the dialog and used for the file.
        const QString nome = NomeArquivoSeguro(q.FieldByName(QStringLiteral("arquivo_zip_nome")).AsString() + QStringLiteral(".xml"));
        const QString escolhido =
            DialogService::Instance().SaveFileName(QString(), nome, {QStringLiteral("Xml Files (*.xml)")}, nullptr);
        // An empty name means the dialog was cancelled; nothing is written or logged.
        if (escolhido.isEmpty())
            return;
        // The folder of the dialog, under the stored name.
        GravaArquivoXml(QFileInfo(escolhido).absolutePath(), nome, q.FieldByName(QStringLiteral("arquivo_xml")).AsString());
        exibirLog(Textos::tr("Documento eletrônico salvo na pasta selecionada..."), clGreen);
        return;
    }

    const QString especie = UpperAscii(Q_NotasDestinadas.FieldByName(QStringLiteral("especie")).AsString().trimmed());
    // A kind other than NF-e and CT-e ends here without a log line, because the requests below
    // exist for these two.
    if (especie != QLatin1String("NFE") && especie != QLatin1String("CTE"))
        return;
    const bool cte = especie == QLatin1String("CTE");
    const QString numero = TextoValor(Q_NotasDestinadas.FieldByName(QStringLiteral("nota_entrada")).Value());
    exibirLog(Textos::tr("Buscando documento eletrônico..."), clBlack);
    exibirLog((cte ? Textos::tr("Realizando download da CT-e ") : Textos::tr("Realizando download da NF-e ")) + numero + QStringLiteral(" ..."),
              clBlack);
    if (vTipo == QLatin1String("Visualizar")) {
        const QString retorno = managerGet(cte ? RequisicaoImpressao::pdfCTe(chave) : RequisicaoImpressao::pdfNFe(chave));
        // The reply is checked before it is used: it is either an exception text or what the
        // download needs. The whole text goes to the log as the reason.
        if (validaExceptionSemRetornarExcecao(retorno)) {
            exibirLog(retorno, clRed);
            Abort();
        }
        TDownloadPdf download;
        download.timeoutMs = IdHTTP1.timeoutMs;
        QString arquivo;
        try {
            // Saved under the access key. A failure is logged together with the key and then ends
            // the run.
            arquivo = download.baixar(retorno, chave + QStringLiteral(".pdf"));
        } catch (const Exception &e) {
            exibirLog(TextoFalhaDownload(chave, e.Message()), clRed);
            Abort();
        }
        exibirLog(Textos::tr("Donwload realizado com sucesso, abrindo arquivo ..."), clGreen);
        // A single file still goes through the merge, so it gets the same kind of name as the
        // previews from the tabs.
        AbreArquivo(UnePDFs({arquivo}, NomeArquivoUnido(cte ? QStringLiteral("Dactes") : QStringLiteral("Danfe"))));
    } else if (vTipo == QLatin1String("Imprimir")) {
        // The chosen printer is passed for an NF-e; the CT-e request takes the key alone.
        const QString retorno =
            managerGet(cte ? RequisicaoImpressao::imprimeCTe(chave) : RequisicaoImpressao::imprimeNFe(chave, impressoraUsuario()));
        if (validaExceptionSemRetornarExcecao(retorno)) {
            exibirLog(retorno, clRed);
            Abort();
        }
        MessageDlg(Textos::tr("Documento impresso na impressora padrão!"), TMsgDlgType::mtInformation, mbOK);
    }
}

QString TF_eDoc::impressoraUsuario()
{
    // The first entry of the list, index 0, counts as no choice, and so does Qt's -1 for an empty
    // box. A printer is returned from index 1 on and only while the box is checked.
    if (CheckUtilizaImpressaoEdoc->isChecked() && ComboBoxImpressoras->currentIndex() > 0)
        return ComboBoxImpressoras->currentText();
    return {};
}

// Tells the manager whether taxable units must be shown, judged over the whole selection. One item
// whose two units differ turns the mode on: with KG against UN in the second of three notes, the
// third is not even queried.
void TF_eDoc::configurarImpressaoUnidadeTributada()
{
    // The notes under key 1 are the rows of the selection query.
    bool diferente = false;
    // When the NF-e query is closed there are no rows to look at and the mode stays off, unless
    // the database test below turns it on.
    if (Q_NFeSelecionada.Active()) {
        TQuery itens;
        itens.SQL.SetText(QString::fromUtf8(kSqlUnidadeDiferente));
        // Building the document list moves through the query, so the position is kept here and put
        // back below.
        const int atual = Q_NFeSelecionada.RecNo();
        for (const DocumentoImpressao &doc : DocumentosDaSelecao(Q_NFeSelecionada)) {
            itens.Close();
            itens.ParamByName(QStringLiteral("id_nota_fiscal")).SetValue(doc.id);
            itens.Open();
            if (!itens.IsEmpty()) {
                diferente = true;
                break;
            }
        }
        itens.Close();
        // Checked against the range first, so a position without a valid row is not restored.
        if (atual >= 0 && atual < Q_NFeSelecionada.RecordCount())
            Q_NFeSelecionada.SetRecNo(atual);
    }
    // For this database the mode is on whatever the items say.
    if (NomeBaseDados() == QLatin1String("DAVODIR"))
        diferente = true;
    // Sent when false as well, so a mode left on by an earlier run is switched off. An exception
    // reply is raised here and stops the caller.
    validaException(managerGet(RequisicaoImpressao::modoUnidadeTributada(diferente)));
}

// Goes through selection, check, confirmation and folder, in that order, so nothing is asked about
// a selection that may not be exported. Failures are caught here and end as log lines.
void TF_eDoc::exportarXmlFacade()
{
    if (tratouNotaDestinada(*this, QStringLiteral("Exportar")))
        return;
    try {
        const bool mdfe = abaMDFeAtiva();
        const bool cte = !mdfe && abaCTeAtiva();
        // Returns a reference so both uses work on the tab's own query. The explicit return type
        // is needed, as a lambda would otherwise return a copy.
        const auto selecionar = [&]() -> TQuery & {
            return mdfe ? selecionarMDFe() : cte ? aberta(selecionarCTe()) : aberta(selecionarNFe());
        };
        TQuery &q = selecionar();
        if (mdfe)
            verificaSelecaoExportaXMLMDFe(q);
        else if (cte)
            verificaSelecaoExportaXMLCTe(q);
        else
            verificaSelecaoExportaXml(q);
        if (MessageDlg(Textos::tr("Deseja realmente Exportar o XML?"), TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes) {
            // Switched off after the confirmation and on again at the end of the method.
            habilitaControles(false, false);
            const QString pasta = DialogService::Instance().ChooseFolder(QString(), QString());
            // Cancelling the folder dialog leaves the log as it was, because it is cleared after
            // this test.
            if (!pasta.isEmpty()) {
                limparLog();
                // The check has walked q to its end, so the selection is asked for again here.
                gerenciaExportacao(selecionar(), pasta);
                exibirLog(QString(), clGreen);
                exibirLog(Textos::tr("Xml gerado com Sucesso no caminho: ") + pasta, clGreen);
            }
        }
    } catch (const EAbort &) {
        // Its reason is on the log or in a box already.
    } catch (const Exception &e) {
        exibirLog(QStringLiteral(" "), clRed);
        exibirLog(e.Message(), clRed);
    }
    // Outside the try, so it also runs after a No, a cancelled folder or a caught failure.
    habilitaControles(true, false);
}

namespace {

// The export check of a selection: every document authorised or cancelled.
void verificaSelecaoExporta(TQuery &query, const QString &inicio, const QString &fim, const QString &vazia)
{
    // A closed query is treated like an empty one: warning, then EAbort, which exportarXmlFacade
    // swallows.
    if (!query.Active() || query.IsEmpty()) {
        MessageDlg(vazia, TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    QStringList numeros;
    // Starts at the current row without going to the first, so the query must arrive at its
    // beginning, and it is left at its end.
    for (; !query.Eof(); query.Next()) {
        const DocumentoImpressao doc = DocumentoDaLinha(query);
        // Case and blanks around the code do not matter. With the codes A, c, D and E on notes 10
        // to 13, the first two pass and 12 and 13 are collected.
        const QString s = doc.situacao.trimmed().toUpper();
        if (s != QLatin1String("A") && s != QLatin1String("C"))
            numeros << doc.numero;
    }
    // All the refused numbers are gathered before the box is shown, so the user sees them at once
    // as 12,13. One refused document blocks the export of the whole selection.
    if (!numeros.isEmpty()) {
        MessageDlg(inicio + numeros.join(QLatin1Char(',')) + fim, TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
}

} // namespace

void TF_eDoc::verificaSelecaoExportaXMLCTe(TQuery &query)
{
    // Supplies the CT-e wording. The numbers are placed between the first two texts, which is why
    // these begin or end with a blank.
    verificaSelecaoExporta(query, Textos::tr("A(s) CTe(s) "),
                           Textos::tr(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes Autorizadas ou "
                              "Canceladas! "),
                           Textos::tr("Atenção! Selecione uma CTe para prosseguir! "));
}

void TF_eDoc::verificaSelecaoExportaXml(TQuery &query)
{
    // Same rule with the wording for notes; it serves the tabs that are neither MDF-e nor CT-e.
    verificaSelecaoExporta(query, Textos::tr("A(s) nota(s) "),
                           Textos::tr(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais "
                              "Autorizadas ou Canceladas! "),
                           Textos::tr("Atenção! Selecione uma nota para prosseguir! "));
}
