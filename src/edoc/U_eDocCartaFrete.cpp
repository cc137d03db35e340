// TF_eDoc: freight letters of the selected CT-e (first issues registered,
// issued letters reprinted as drafts or as registered second issues), the
// entry notes of the letters and the fuelling orders of the CT-e's trips.
#include "edoc/U_eDoc.h"

#include "edoc/RelatoriosConsole.h"
#include "edoc/core/CartaFrete.h"
#include "framework/core/DataHoraServidor.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TDatabase.h"
#include "printing/core/LayoutsImpressao.h"

#include <QCoreApplication>

namespace {

// marcasSemValor shows or hides these three together; each print path sets them first, because the
// layout keeps the visibility left by the print before.
const char *const kMarcasSemValor[] = {"ppLabelSemValor1", "ppLabelSemValor2", "ppLabelSemValor3"};
// The order matters: ppCartaFreteBeforePrint pairs each memo by index with its lines
// (adiantamento, motorista, rodoviario), so reordering one array alone puts a notice in the wrong
// memo.
const char *const kMemosAviso[] = {"ppMemoAvisoAdiantamento", "ppMemoAvisoMotorista", "ppMemoAvisoRodoviario"};
const char *const kLogos[] = {"ppImageLogo1", "ppImageLogo2", "ppImageLogo3"};

// The issuer's identity of one section (1 to 3): logo, fields and captions.
QStringList cabecalhoSecao(int secao)
{
    // Each base name gets the section number appended, so section 2 yields "ppImageLogo2" through
    // "ppLabelSecao2". A renamed layout element must be renamed here too.
    QStringList nomes;
    for (const char *n : {"ppImageLogo", "ppDBTextEmitenteNome", "ppDBTextEmitenteCnpj", "ppLabelEmitenteCnpj",
                          "ppDBTextEmitenteIe", "ppLabelEmitenteIe", "ppDBTextEmitenteEndereco",
                          "ppDBTextEmitenteCep", "ppLabelSecao"})
        nomes << QString::fromLatin1(n) + QString::number(secao);
    return nomes;
}

// Gives an empty string for a field the query lacks, for a query without rows and for a blank
// value alike, so callers need a single isEmpty() test.
QString texto(TQuery &q, const char *campo)
{
    TField *f = q.FindField(QString::fromLatin1(campo));
    return f && !q.IsEmpty() ? f->AsString().trimmed() : QString();
}

// The letters the layout is printing: first issues or issued ones.
TQuery &cartasImpressas(TF_eDoc &c)
{
    // Reads back the pipeline name emitirCartaFrete stored, which is how the band handlers learn
    // whose current row is on the page. A name other than Q_CartaFrete selects the issued letters.
    return c.ppCartaFrete.DataPipeline.compare(QLatin1String("Q_CartaFrete"), Qt::CaseInsensitive) == 0
               ? c.Q_CartaFrete
               : c.Q_CartaFreteImpressa;
}

} // namespace

// Gives the queries their SQL, then loads the two layouts and attaches their handlers. A layout
// has to be loaded before its bands and elements are looked up by name.
void TF_eDoc::criarComponentesCartaFrete()
{
    for (TQuery *q : {&Q_CartaFrete, &Q_CartaFreteImpressa})
        q->SQL.SetText(CartaFreteSql::CartaFrete());
    // Both queries run the same statement and differ just in this key: 6 and 5 are the list
    // numbers imprimeCartaFrete fills for first issues and for issued letters. Change the numbers
    // in both places or each query reads the other's documents.
    Q_CartaFrete.ParamByName(QStringLiteral("chave")).SetValue(6);
    Q_CartaFreteImpressa.ParamByName(QStringLiteral("chave")).SetValue(5);
    Q_CTE_Viagem_Abastecimento.SQL.SetText(CartaFreteSql::ViagemAbastecimento());
    Q_PermissaoSegundaVia.SQL.SetText(CartaFreteSql::PermissaoSegundaVia());
    Q_GerarNotaEntrada.SQL.SetText(CartaFreteSql::GerarNotaEntrada());

    qryImpressaocartaFrete.SQL.SetText(CartaFreteSql::ImpressaoCartaFrete());
    // With cached updates a Post stays in memory; the row reaches the database when the AfterPost
    // handler calls ApplyUpdates, through the statements of updImpressaocartaFrete.
    qryImpressaocartaFrete.CachedUpdates = true;
    qryImpressaocartaFrete.UpdateObject = &updImpressaocartaFrete;
    updImpressaocartaFrete.InsertSQL.SetText(CartaFreteSql::ImpressaoCartaFreteInsert());
    updImpressaocartaFrete.ModifySQL.SetText(CartaFreteSql::ImpressaoCartaFreteUpdate());
    updImpressaocartaFrete.DeleteSQL.SetText(CartaFreteSql::ImpressaoCartaFreteDelete());
    qryImpressaocartaFrete.AfterInsert = [this](TDataSet &) { qryImpressaocartaFreteAfterInsert(); };
    qryImpressaocartaFrete.AfterPost = [this](TDataSet &) { qryImpressaocartaFreteAfterPost(); };

    CarregaLayoutImpressao(ppCartaFrete, QStringLiteral("ppCartaFrete"));
    ppCartaFrete.SetPipeline(QStringLiteral("Q_CartaFrete"), &Q_CartaFrete);
    ppCartaFrete.SetPipeline(QStringLiteral("Q_CartaFreteImpressa"), &Q_CartaFreteImpressa);
    // One page per letter: its notices and header, then its logos.
    BandaLayout(ppCartaFrete, QStringLiteral("ppDetailBand7")).BeforePrint = [this](TReportBand &) {
        ppCartaFreteBeforePrint();
        ppDetailBand7BeforePrint();
    };

    CarregaLayoutImpressao(ppRViagemAbastecimento, QStringLiteral("ppRViagemAbastecimento"));
    ppRViagemAbastecimento.SetPipeline(QStringLiteral("Q_CTE_Viagem_Abastecimento"), &Q_CTE_Viagem_Abastecimento);
    ppRViagemAbastecimento.BeforePrint = [this](TReport &) { ppRViagemAbastecimentoBeforePrint(); };
    BandaLayout(ppRViagemAbastecimento, QStringLiteral("ppDetailBand12")).BeforePrint = [this](TReportBand &b) {
        ppDetailBand12BeforePrint(b);
    };
    // Replaces the printed quantity with text built from the completar_tanque flag and the amount;
    // without rows the element's own text stays.
    ElementoLayout(ppRViagemAbastecimento, QStringLiteral("ppDBTextQuantidade")).OnGetText = [this](TReportElement &, QString &t) {
        TQuery &q = Q_CTE_Viagem_Abastecimento;
        if (!q.IsEmpty())
            t = QuantidadeAbastecimento(q.FieldByName(QStringLiteral("completar_tanque")).AsInteger() == 1,
                                        q.FieldByName(QStringLiteral("quantidade")).AsFloat());
    };
}

// ---- freight letters ----------------------------------------------------------------

void TF_eDoc::imprimeCartaFrete(bool p_imprimir)
{
    // Both lists are emptied first, otherwise documents of an earlier run would be printed and
    // registered again with this selection.
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    ToolbarDesabilitada toolbar(*this);
    TQuery &selecao = selecionarCTe();
    if (selecao.IsEmpty()) {
        MessageDlg(tr("Nenhum Documento Selecionado para ser Impresso!"), TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        // Just the combination is refused: a CT-e with forma_emissao 1 must have situacao "A",
        // while another forma_emissao passes whatever its situacao. A refused one is reported and
        // skipped, and the rest of the selection goes on.
        if (selecao.FieldByName(QStringLiteral("situacao")).AsString() != QLatin1String("A")
            && selecao.FieldByName(QStringLiteral("forma_emissao")).AsInteger() == 1) {
            MessageDlg(tr("O CT-e %1 Não esta com situação Autorizada! Por favor Verifique.")
                           .arg(selecao.FieldByName(QStringLiteral("numero_documento")).AsString()),
                       TMsgDlgType::mtWarning, mbOK);
            continue;
        }
        // Splits the selection by its impressa flag, so one run can issue new letters from list 6
        // and then offer the reprint of those in list 5.
        const bool impressa = selecao.FieldByName(QStringLiteral("impressa")).AsInteger() == 1;
        InsereClausulaIn(impressa ? 5 : 6, selecao.FieldByName(QStringLiteral("id_cte")).AsLargeInt());
    }
    // The result is dropped on purpose: the call is made for the query itself, whose rows the
    // IsEmpty test at the end relies on.
    TemLinhas(Q_CartaFreteImpressa);
    if (TemLinhas(Q_CartaFrete)) {
        // The register rows come first and stay when the print fails.
        for (Q_CartaFrete.First(); !Q_CartaFrete.Eof(); Q_CartaFrete.Next())
            registrarEmissaoCartaFrete(Q_CartaFrete.FieldByName(QStringLiteral("sequencial_carta_frete")).AsFloat());
        // Switched off explicitly, since an earlier draft may have left the marks visible on the
        // same layout.
        marcasSemValor(false);
        emitirCartaFrete(Q_CartaFrete, p_imprimir);
    }
    if (!Q_CartaFreteImpressa.IsEmpty())
        reimprimirCartaFrete(p_imprimir);
}

// Without the permission the letters come out at once as marked drafts, with no question and no
// register row. With it the user chooses between a draft and a second issue, and just the second
// issue is registered.
void TF_eDoc::reimprimirCartaFrete(bool p_imprimir)
{
    Q_PermissaoSegundaVia.Close();
    Q_PermissaoSegundaVia.ParamByName(QStringLiteral("usuario")).SetValue(UsuarioBanco());
    Q_PermissaoSegundaVia.Open();
    // A returned row is the permission itself; its contents are not read. The answer is kept
    // before the query closes.
    const bool permitido = !Q_PermissaoSegundaVia.IsEmpty();
    Q_PermissaoSegundaVia.Close();
    if (!permitido) {
        marcasSemValor(true);
        emitirCartaFreteImpressa(p_imprimir);
        return;
    }

    // The question lists every letter of the query without decimals, so letters 12 and 15 appear
    // as "[12, 15]". One answer holds for all of them.
    QStringList numeros;
    for (Q_CartaFreteImpressa.First(); !Q_CartaFreteImpressa.Eof(); Q_CartaFreteImpressa.Next())
        numeros << FormatFloat(QStringLiteral("#0"), Q_CartaFreteImpressa.FieldByName(QStringLiteral("numero_carta_frete")).AsFloat());
    MessageRequest pergunta;
    pergunta.type = TMsgDlgType::mtConfirmation;
    pergunta.caption = tr("Reimpressão de Carta frete");
    pergunta.text = tr("Carta Frete  Nº [%1] já impressa.\rDeseja reimprimir?").arg(numeros.join(QStringLiteral(", ")));
    pergunta.buttons = mbYes | mbNo;
    pergunta.height = 150;
    pergunta.checkBox = MessageCheckBox{tr("Modo Rascunho."), 8, 100, 300, true};
    if (DialogService::Instance().Message(pergunta) != mrYes)
        return;
    // Read after the dialog returns, because the user's choice comes back in the request object.
    const bool rascunho = pergunta.checkBox->checked;
    if (!rascunho)
        for (Q_CartaFreteImpressa.First(); !Q_CartaFreteImpressa.Eof(); Q_CartaFreteImpressa.Next())
            registrarEmissaoCartaFrete(Q_CartaFreteImpressa.FieldByName(QStringLiteral("sequencial_carta_frete")).AsFloat());
    marcasSemValor(rascunho);
    emitirCartaFreteImpressa(p_imprimir);
}

void TF_eDoc::emitirCartaFreteImpressa(bool p_imprimir)
{
    emitirCartaFrete(Q_CartaFreteImpressa, p_imprimir);
}

void TF_eDoc::emitirCartaFrete(TQuery &cartas, bool p_imprimir)
{
    // Must be set before printing starts: the band handlers call cartasImpressas, which picks its
    // query by this name.
    ppCartaFrete.DataPipeline = &cartas == &Q_CartaFrete ? QStringLiteral("Q_CartaFrete") : QStringLiteral("Q_CartaFreteImpressa");
    if (p_imprimir)
        ImprimeRelatorioConsole(*this, ppCartaFrete);
    else
        MostraRelatorioConsole(*this, ppCartaFrete);
}

void TF_eDoc::marcasSemValor(bool visiveis)
{
    for (const char *nome : kMarcasSemValor)
        ElementoLayout(ppCartaFrete, QString::fromLatin1(nome)).Visible = visiveis;
}

// Adds one register row per call. Append triggers the handler that fills usuario and data, and
// Post triggers the one that writes and commits, so with three letters a failure on the third
// leaves the first two registered.
void TF_eDoc::registrarEmissaoCartaFrete(double sequencial_carta_frete)
{
    // The parameter serves just to open the dataset. While it stays open, later letters are
    // appended to it and carry their own number in id_cte_carta_frete.
    if (!qryImpressaocartaFrete.Active()) {
        qryImpressaocartaFrete.ParamByName(QStringLiteral("sequencial_carta_frete")).SetValue(sequencial_carta_frete);
        qryImpressaocartaFrete.Open();
    }
    qryImpressaocartaFrete.Append();
    qryImpressaocartaFrete.FieldByName(QStringLiteral("id_cte_carta_frete_emissao"))
        .SetValue(ProximoSequencial(QStringLiteral("KALDO_FIS.SQ_CTE_CARTA_FRETE_EMISSAO")));
    qryImpressaocartaFrete.FieldByName(QStringLiteral("id_cte_carta_frete")).SetValue(sequencial_carta_frete);
    qryImpressaocartaFrete.Post();
}

void TF_eDoc::qryImpressaocartaFreteAfterInsert()
{
    qryImpressaocartaFrete.FieldByName(QStringLiteral("usuario")).SetValue(UsuarioBanco());
    qryImpressaocartaFrete.FieldByName(QStringLiteral("data")).SetValue(DataHoraServidor());
}

void TF_eDoc::qryImpressaocartaFreteAfterPost()
{
    // The order protects the row: CommitUpdates clears the pending state only after the database
    // commit, so a failed write leaves it pending. Without that last call the next ApplyUpdates
    // would send the same row again.
    TTransaction transacao(qryImpressaocartaFrete.Database());
    qryImpressaocartaFrete.ApplyUpdates();
    transacao.Commit();
    qryImpressaocartaFrete.CommitUpdates();
}

// ---- letter layout ------------------------------------------------------------------

void TF_eDoc::ppCartaFreteBeforePrint()
{
    // Runs for each letter, so notices, title and header follow the current row instead of keeping
    // those of the previous page.
    TQuery &carta = cartasImpressas(*this);
    const TAvisosCartaFrete avisos = AvisosCartaFrete(texto(carta, "registro_ciot"));
    const QStringList *linhas[] = {&avisos.adiantamento, &avisos.motorista, &avisos.rodoviario};
    for (int i = 0; i < 3; ++i)
        ElementoLayout(ppCartaFrete, QString::fromLatin1(kMemosAviso[i])).Text = linhas[i]->join(QLatin1Char('\n'));
    ElementoLayout(ppCartaFrete, QStringLiteral("ppLabelTitulo")).Text = avisos.titulo;
    ElementoLayout(ppCartaFrete, QStringLiteral("ppLabelRodoviario")).Text = avisos.legendaRodoviario;
    verificarCabecalhoCartaFrete();
}

void TF_eDoc::verificarCabecalhoCartaFrete()
{
    // The carrier comes from the current row of Q_CTeSelecionado, not from the letter. With that
    // query closed or empty it stays Null, the parameter is not looked up and the full header
    // prints.
    QVariant transportadora;
    if (Q_CTeSelecionado.Active() && !Q_CTeSelecionado.IsEmpty())
        transportadora = Q_CTeSelecionado.FieldByName(QStringLiteral("emitente_id_entidade")).Value();
    const bool retirar = !transportadora.isNull()
                         && BuscaCampo(QStringLiteral("kaldo_ven.parametros"), QStringLiteral("retirar_cabecalho_carta_frete"),
                                       QStringLiteral("sequencial_transportadora"), QString(), transportadora)
                                    .toInt()
                                == 1;
    TQuery &carta = cartasImpressas(*this);
    if (retirar) {
        // With the switch on, a letter that has a registro_ciot still shows the header and one
        // without it loses it; the title is hidden in both cases.
        exibirCabecalhoCartaFrete(!texto(carta, "registro_ciot").isEmpty());
        ElementoLayout(ppCartaFrete, QStringLiteral("ppLabelTitulo")).Visible = false;
    } else {
        // The layout is kept for the window: a carrier without the switch
        // gets the header and the title back.
        exibirCabecalhoCartaFrete(true);
        ElementoLayout(ppCartaFrete, QStringLiteral("ppLabelTitulo")).Visible = true;
    }
}

void TF_eDoc::exibirCabecalhoCartaFrete(bool exibir)
{
    // Covers the nine elements of each of the three sections, 27 in all, logos included.
    for (int secao = 1; secao <= 3; ++secao)
        for (const QString &nome : cabecalhoSecao(secao))
            ElementoLayout(ppCartaFrete, nome).Visible = exibir;
}

void TF_eDoc::ppDetailBand7BeforePrint()
{
    // When this returns false the second and third logos are left as they are.
    if (!PreencheLogotipo(*this, ppCartaFrete, QString::fromLatin1(kLogos[0])))
        return;
    // The three logos are one picture, loaded with the first.
    const TReportElement &primeiro = ElementoLayout(ppCartaFrete, QString::fromLatin1(kLogos[0]));
    for (const char *nome : {kLogos[1], kLogos[2]}) {
        TReportElement &logo = ElementoLayout(ppCartaFrete, QString::fromLatin1(nome));
        logo.Tag = 1;
        logo.Picture = primeiro.Picture;
    }
}

// ---- entry notes --------------------------------------------------------------------

void TF_eDoc::geraNotaEntradaCartaFrete()
{
    // A letter whose entry note exists is skipped in both queries, so a
    // later run over the same open queries asks the package for nothing.
    for (TQuery *cartas : {&Q_CartaFrete, &Q_CartaFreteImpressa}) {
        // Works on the letters the print queries already hold; a query that is not open is passed
        // over, not opened.
        if (!cartas->Active())
            continue;
        for (cartas->First(); !cartas->Eof(); cartas->Next()) {
            const QVariant nota = BuscaCampo(QStringLiteral("kaldo_mat.nota_entrada"), QStringLiteral("sequencial_nota_entrada"),
                                             QStringLiteral("sequencial_carta_frete"), QString(),
                                             cartas->FieldByName(QStringLiteral("sequencial_carta_frete")).Value());
            if (!nota.isNull())
                continue;
            // One transaction per letter, begun only when a note is lacking, so notes already
            // generated survive a failure on a later letter.
            TTransaction transacao(Q_GerarNotaEntrada.Database());
            Q_GerarNotaEntrada.Close();
            Q_GerarNotaEntrada.ParamByName(QStringLiteral("id_cte")).SetValue(cartas->FieldByName(QStringLiteral("id_cte")).Value());
            // Opening the query is what performs the generation; no result is read, so it is
            // closed at once and then committed.
            Q_GerarNotaEntrada.Open();
            Q_GerarNotaEntrada.Close();
            transacao.Commit();
        }
    }
}

// ---- fuelling orders ----------------------------------------------------------------

void TF_eDoc::previewAbastecimentoViagem(bool p_imprimir)
{
    try {
        // List 5 is shared with the issued freight letters, hence the clearing here and in
        // imprimeCartaFrete. Every selected CT-e goes in, with no test of situacao or impressa.
        LimpaClausulaIn(5);
        TQuery &selecao = selecionarCTe();
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            InsereClausulaIn(5, selecao.FieldByName(QStringLiteral("id_cte")).AsLargeInt());
    } catch (const Exception &) {
        // The orders of what was handed over so far still print.
    }
    // Also the answer to an empty selection, which reaches this point with nothing in the list.
    if (!TemLinhas(Q_CTE_Viagem_Abastecimento)) {
        MessageDlg(tr("Não foi Encontrado Dados para a Impressão!"), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    if (p_imprimir)
        ImprimeRelatorioConsole(*this, ppRViagemAbastecimento);
    else
        MostraRelatorioConsole(*this, ppRViagemAbastecimento);
}

void TF_eDoc::ppRViagemAbastecimentoBeforePrint()
{
    PreencheLogotipo(*this, ppRViagemAbastecimento, QStringLiteral("ppImageLogoAbastecimento"));
}

void TF_eDoc::ppDetailBand12BeforePrint(TReportBand &band)
{
    // A layout without this line still prints. Where it exists, it shows on rows whose
    // pag_par_impar is 1 and is hidden on the others.
    if (TReportElement *linha = band.FindElement(QStringLiteral("ppLineDivisao")))
        linha->Visible = !Q_CTE_Viagem_Abastecimento.IsEmpty()
                         && Q_CTE_Viagem_Abastecimento.FieldByName(QStringLiteral("pag_par_impar")).AsInteger() == 1;
}
