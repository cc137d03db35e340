/*
 * Previews or prints the documents of the selected CT-es, with one check box per kind of document.
 * Both buttons enter Executa, which walks the rows of ppQ_Reports; the current row is shared state
 * that the Office methods read again. For a contract or declaration row, query components are
 * built at run time from stored SQL, feed either a report or an Office document, and are then
 * removed. Freight letter and fuelling go through two callbacks after that loop. FormShow has to
 * run before Executa, because it sets the boxes and Software.
 */
#include "edoc/U_eDocImpressaoDocumentos.h"

#include "edoc/U_eDoc.h"
#include "edoc/core/ImpressaoDocumentosCTe.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DialogService.h"
#include "platform/ReportPrint.h"
#include "platform/core/DocumentoOffice.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PrinterService.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/ReportModel.h"
#include "platform/core/ShellService.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "printing/U_ImprimeDocumento.h"
#include "printing/core/CopiasModeloOffice.h"
#include "printing/core/ModeloDocumentoSQL.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QEvent>
#include <QVBoxLayout>
#include <QToolButton>

TF_eDocImpressaoDocumentos *F_eDocImpressaoDocumentos = nullptr;

namespace {

// The captions of the boxes it shows.
QString advertencia()
{
    return QCoreApplication::translate("TF_eDocImpressaoDocumentos", ".:: Advertência ::.");
}
QString aviso()
{
    return QCoreApplication::translate("TF_eDocImpressaoDocumentos", ".:: Aviso ::.");
}
// These prefixes are the only link between a query's NOME and its components: they are found by
// object name, so creation, lookup and removal must all build the name the same way. For NOME "X"
// the query component is "RBspd_X", and a detail looks for its master's source as "RBds_" plus the
// master's name.
const QString kPrefixoQuery = QStringLiteral("RBspd_");
const QString kPrefixoFonte = QStringLiteral("RBds_");

// Leaves q open with the model's query definitions, one row per query. CriaFonteDados and
// RemoveFonteDados both read this list, so what one creates the other can find by name.
void leQueries(TQuery &q, double modelo)
{
    q.SQL.SetText(QueriesDadosModelo());
    q.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO")).SetAsFloat(modelo);
    q.Open();
}

} // namespace

// Builds the boxes and the fixed data source by hand. The captions come last, through retranslate,
// which needs the four boxes to exist already.
TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(QWidget *owner)
    : TF_Print_Form5(owner), ppQ_Reports(std::make_unique<TQuery>()), m_copias(std::make_unique<CopiasModeloOffice>())
{
    setObjectName(QStringLiteral("F_eDocImpressaoDocumentos"));
    auto *caixas = new QVBoxLayout(Client());
    const auto caixa = [&](const char *nome) {
        auto *c = new QCheckBox(Client());
        c->setObjectName(QLatin1String(nome));
        caixas->addWidget(c);
        return c;
    };
    chkContrato = caixa("chkContrato");
    chkDeclaracao = caixa("chkDeclaracao");
    chkCartaFrete = caixa("chkCartaFrete");
    chkAbastecimento = caixa("chkAbastecimento");
    caixas->addStretch();
    ppQ_Reports->SQL.SetText(DocumentosCTeSelecionados());
    ppDS_Reports = new TDataSource(this);
    ppDS_Reports->setObjectName(QStringLiteral("ppDS_Reports"));
    ppDS_Reports->SetDataSet(ppQ_Reports.get());
    pp_Reports = new TComponentePipeline(this);
    pp_Reports->setObjectName(QStringLiteral("pp_Reports"));
    pp_Reports->UserName = QStringLiteral("_Reports");
    // F_eDoc is tested when the callback runs, not when it is set, so that form may be created
    // later or be gone; with a null pointer nothing happens.
    ImprimeCartaFrete = [](bool imprimir) {
        if (F_eDoc)
            F_eDoc->imprimeCartaFrete(imprimir);
    };
    AbastecimentoViagem = [](bool imprimir) {
        if (F_eDoc)
            F_eDoc->previewAbastecimentoViagem(imprimir);
    };
    resize(320, 190);
    retranslate();
}

// The order matters. The data source points at the query held by ppQ_Reports, and members are
// destroyed before QObject deletes the children, so both the run-time components and the source
// are released here while the query still exists.
TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos()
{
    LiberaComponentesExecucao(*this, kPrefixoQuery);
    delete ppDS_Reports;
}

void TF_eDocImpressaoDocumentos::retranslate()
{
    setWindowTitle(tr("Impressão de Documentos"));
    chkContrato->setText(tr("Contrato Prestação Serviço"));
    chkDeclaracao->setText(tr("Declaração"));
    chkCartaFrete->setText(tr("Carta Frete"));
    chkAbastecimento->setText(tr("Abastecimento Viagem"));
}

// On a language change the captions are set again, and the event still goes on to the base class.
void TF_eDocImpressaoDocumentos::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_Print_Form5::changeEvent(event);
}

// Only MB_ICONINFORMATION gets the "Aviso" title; an error or warning icon gets "Advertência".
void TF_eDocImpressaoDocumentos::avisa(const QString &texto, int icone)
{
    Application_MessageBox(texto, icone == MB_ICONINFORMATION ? aviso() : advertencia(), MB_OK | icone);
}

void TF_eDocImpressaoDocumentos::FormCreate()
{
    TF_Print_Form5::FormCreate();
    DiretorioTemp = PrivateTempFolder::Path();
}

// Runs the selection query again at each showing, since the selected CT-es may have changed. The
// boxes are first cleared and disabled, then one is enabled and ticked for each TIPO found, so a
// kind with no row can't be chosen.
void TF_eDocImpressaoDocumentos::FormShow()
{
    TF_Print_Form5::FormShow();
    ppQ_Reports->Close();
    ppQ_Reports->Open();
    for (QCheckBox *c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento}) {
        c->setEnabled(false);
        c->setChecked(false);
    }
    for (ppQ_Reports->First(); !ppQ_Reports->Eof(); ppQ_Reports->Next()) {
        const QString tipo = ppQ_Reports->FieldByName(QStringLiteral("TIPO")).AsString();
        // An unknown TIPO gives a null pointer and the row is passed over. Several rows of one
        // kind just tick the same box again.
        QCheckBox *c = tipo == QLatin1String("CO")   ? chkContrato
                       : tipo == QLatin1String("DE") ? chkDeclaracao
                       : tipo == QLatin1String("CA") ? chkCartaFrete
                       : tipo == QLatin1String("AB") ? chkAbastecimento
                                                     : nullptr;
        if (c) {
            c->setEnabled(true);
            c->setChecked(true);
        }
    }
    // Detected once per showing and then relied on by Executa and both Office methods.
    Software = DetectaSoftware();
}

void TF_eDocImpressaoDocumentos::B_VisualizaClick() { Executa(B_Visualiza); }

void TF_eDocImpressaoDocumentos::B_ImprimeClick() { Executa(B_Imprime); }

// sender tells the two actions apart: B_Imprime prints, anything else previews. The checks come
// first and leave through Abort, so a refused run has produced no document.
void TF_eDocImpressaoDocumentos::Executa(QObject *sender)
{
    TF_Print_Form5::B_VisualizaClick();
    const bool imprime = sender == B_Imprime;
    if (!chkContrato->isChecked() && !chkDeclaracao->isChecked() && !chkCartaFrete->isChecked()
        && !chkAbastecimento->isChecked()) {
        MessageDlg(tr("É Necessário Informar um Tipo de Documento!"), TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    TQuery &r = *ppQ_Reports;
    if (!r.Active())
        r.Open();
    // A separate pass before any output, so one bad row stops the whole batch instead of leaving
    // it half printed. It tests every row, whichever boxes are ticked. Both conditions must hold:
    // a row whose SITUACAO isn't "A" is refused with FORMA_EMISSAO 1, but passes with another
    // value.
    for (r.First(); !r.Eof(); r.Next()) {
        if (r.FieldByName(QStringLiteral("SITUACAO")).AsString() != QLatin1String("A")
            && r.FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger() == 1) {
            MessageDlg(tr("O CT-e %1 Não esta com situação Autorizada! Por favor Verifique.")
                           .arg(r.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString()),
                       TMsgDlgType::mtWarning, mbOK);
            Abort();
        }
    }
    if (chkContrato->isChecked() || chkDeclaracao->isChecked()) {
        // Counts the documents of this run and later sizes DocOpenOffice, so it must start again
        // at 0 for each click.
        cont = 0;
        if (Software != QLatin1String("NENHUM"))
            IniciaOpenOffice();
        for (r.First(); !r.Eof(); r.Next()) {
            const QString tipo = r.FieldByName(QStringLiteral("TIPO")).AsString();
            if (!((tipo == QLatin1String("CO") && chkContrato->isChecked())
                  || (tipo == QLatin1String("DE") && chkDeclaracao->isChecked())))
                continue;
            const double modelo = r.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO")).AsFloat();
            QString tipoDocumento;
            try {
                // Emptied before the insert so that the ids of earlier rows don't stay in the list
                // beside this row's ID_CTE.
                LimpaClausulaIn(17);
                InsereClausulaIn(17, r.FieldByName(QStringLiteral("ID_CTE")).AsLargeInt());
                ++cont;
                tipoDocumento = r.FieldByName(QStringLiteral("TIPO_DOCUMENTO")).AsString();
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &) {
                avisa(tr("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"), MB_ICONERROR);
            }
            if (tipoDocumento == QLatin1String("R")) {
                if (imprime)
                    ImprimeModeloReport(modelo);
                else
                    VisualizaModeloReport(modelo);
            } else {
                if (imprime)
                    ImprimeModeloOffice(modelo, sender);
                else
                    VisualizaModeloOffice(modelo, sender);
            }
            // The next row may use the same model, and its components would have the same names,
            // so this row's set goes before the loop moves on.
            RemoveFonteDados(modelo);
        }
        if (imprime)
            FechaOffice();
    }
    // These two run once per click, after the row loop, and not once for each row.
    if (chkCartaFrete->isChecked() && ImprimeCartaFrete)
        ImprimeCartaFrete(imprime);
    if (chkAbastecimento->isChecked() && AbastecimentoViagem)
        AbastecimentoViagem(imprime);
    avisa(tr("Processo Concluído!"), MB_ICONINFORMATION);
}

// The run-time components --------------------------------------------------------

void TF_eDocImpressaoDocumentos::RemoveFonteDados(double modelo)
{
    TQuery q;
    leQueries(q, modelo);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        RemoveComponentesQuery(*this, kPrefixoQuery, nome, q.FieldByName(QStringLiteral("NOME_MASTER")).AsString());
    }
}

// Creates one query component per definition, owned by the form, and hands it to CriaFontePipeline
// with tipo, which is "R" for reports and "D" for Office documents.
void TF_eDocImpressaoDocumentos::CriaFonteDados(const QString &tipo, double modelo)
{
    TQuery q;
    leQueries(q, modelo);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        const QString master = q.FieldByName(QStringLiteral("NOME_MASTER")).AsString();
        auto *componente = new TComponenteQuery(this);
        componente->setObjectName(kPrefixoQuery + nome);
        TQuery &consulta = componente->Query();
        consulta.SQL.SetText(q.FieldByName(QStringLiteral("COMANDO_SQL")).AsString());
        // A detail is tied to its master's data source, which is looked up by name and must
        // already exist, so a master's row has to come before those of its details. A query
        // without a master instead gets the handler that refreshes its details on each move.
        if (!master.isEmpty())
            consulta.SetMasterSource(findChild<TDataSource *>(kPrefixoFonte + master, Qt::FindDirectChildrenOnly));
        else
            consulta.AfterScroll = [this](TDataSet &d) { AtualizaDetalhes(d); };
        CriaFontePipeline(*this, consulta, nome, tipo);
    }
}

// Works back from the data set that moved to its NOME, by comparing addresses and cutting the
// prefix: "RBspd_X" gives "X". That name then selects the detail queries to reopen. A data set
// that belongs to no component leaves the name empty and nothing is done.
void TF_eDocImpressaoDocumentos::AtualizaDetalhes(TDataSet &dataSet)
{
    Guarded([&] {
        const auto componentes = findChildren<TComponenteQuery *>(QString(), Qt::FindDirectChildrenOnly);
        QString nome;
        for (TComponenteQuery *c : componentes)
            if (&c->Query() == &dataSet)
                nome = c->objectName().mid(kPrefixoQuery.size());
        if (nome.isEmpty())
            return;
        TQuery detalhes;
        detalhes.SQL.SetText(QueriesDetalheModelo());
        detalhes.ParamByName(QStringLiteral("NOME_MASTER")).SetAsString(nome);
        detalhes.Open();
        for (detalhes.First(); !detalhes.Eof(); detalhes.Next()) {
            auto *c = findChild<TComponenteQuery *>(kPrefixoQuery + detalhes.Fields(0).AsString(),
                                                   Qt::FindDirectChildrenOnly);
            // A detail may be listed for this master's name without having a component on the form
            // at the moment, so a failed lookup is normal and skipped.
            if (!c)
                continue;
            // Reopened so it reads the master's row now current.
            c->Query().Close();
            c->Query().Open();
        }
    });
}

// Report models -----------------------------------------------------------------

void TF_eDocImpressaoDocumentos::CriaReportModelo() { CurrentReport = std::make_unique<TReport>(); }

// The steps depend on each other: old components go first so names don't clash, the data
// components must exist before LigaPipelines connects them, and the layout must be loaded by then
// too. CriaReportModelo replaces CurrentReport, which destroys the previous report.
void TF_eDocImpressaoDocumentos::preparaModeloReport(double modelo)
{
    RemoveFonteDados(modelo);
    CriaReportModelo();
    CriaFonteDados(QStringLiteral("R"), modelo);
    const QVariant nome = BuscaCampo(QStringLiteral("KALDO.MODELO_DOCUMENTO"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("ID_MODELO_DOCUMENTO"), QString(), modelo);
    const QVariant modeloXml = BuscaCampo(QStringLiteral("KALDO.MODELO_DOCUMENTO"), QStringLiteral("MODELO"),
                                          QStringLiteral("ID_MODELO_DOCUMENTO"), QString(), modelo);
    CurrentReport->Name = VariantText::AsString(nome);
    CurrentReport->LoadFromXml(QString::fromUtf8(modeloXml.toByteArray()));
    LigaPipelines(*this, *CurrentReport, pp_Reports);
}

void TF_eDocImpressaoDocumentos::VisualizaModeloReport(double modelo)
{
    preparaModeloReport(modelo);
    CurrentReport->DeviceType = QStringLiteral("Screen");
    Preview(this, *CurrentReport);
}

void TF_eDocImpressaoDocumentos::ImprimeModeloReport(double modelo)
{
    preparaModeloReport(modelo);
    CurrentReport->DeviceType = QStringLiteral("Printer");
    CurrentReport->ShowPrintDialog = true;
    PrintReport(*CurrentReport);
}

// Office models -------------------------------------------------------------------

QString TF_eDocImpressaoDocumentos::DetectaSoftware()
{
    return Office::ProgramaLibreOffice().isEmpty() ? QStringLiteral("NENHUM") : QStringLiteral("OPENOFFICE");
}

// Only stores the program's path and sets the flag; no program is started here. FechaOffice comes
// first to drop the paths and the copies kept from an earlier run. If the path is empty,
// OpenDesktop stays false and PreparaModeloOpenOffice returns at once.
void TF_eDocImpressaoDocumentos::IniciaOpenOffice()
{
    FechaOffice();
    OpenOffice = Office::ProgramaLibreOffice();
    OpenDesktop = !OpenOffice.isEmpty();
    if (OpenOffice.isEmpty())
        avisa(tr("Não foi possível iniciar o OpenOffice.\r\nVerifique se este software está instalado!"),
              MB_ICONWARNING);
}

// Resets all Office state together. After a preview Executa doesn't call it, so that state lasts
// until the next IniciaOpenOffice.
void TF_eDocImpressaoDocumentos::FechaOffice()
{
    DocOpenOffice.clear();
    m_copias->Esquece();
    OpenDesktop = false;
    OpenOffice.clear();
}

void TF_eDocImpressaoDocumentos::semSoftware()
{
    avisa(tr("Não existe nenhum Software necessário para visualizar o documento!\rVerifique a instalação do "
             "Microsoft Office ou OpenOffice"),
          MB_ICONERROR);
}

// Checks the current row of ppQ_Reports, so the cursor must be on the model about to be used. It
// shows the defect itself; callers only need to stop on false.
bool TF_eDocImpressaoDocumentos::modeloOfficeLegivel()
{
    const QString defeito = DefeitoModeloOffice(*ppQ_Reports);
    if (!defeito.isEmpty())
        avisa(defeito, MB_ICONERROR);
    return defeito.isEmpty();
}

void TF_eDocImpressaoDocumentos::VisualizaModeloOffice(double modelo, QObject *Sender)
{
    if (!modeloOfficeLegivel())
        return;
    if (Software == QLatin1String("NENHUM"))
        semSoftware();
    else
        PreparaModeloOpenOffice(modelo, Sender);
}

void TF_eDocImpressaoDocumentos::ImprimeModeloOffice(double modelo, QObject *Sender)
{
    if (!modeloOfficeLegivel())
        return;
    if (Software == QLatin1String("NENHUM"))
        semSoftware();
    else
        ImprimeOpenOffice(modelo, Sender);
}

// Takes the model file from the current row of ppQ_Reports but the queries from modelo, so both
// must refer to the same model, as they do when called from Executa's loop.
void TF_eDocImpressaoDocumentos::PreparaModeloOpenOffice(double modelo, QObject *Sender)
{
    if (OpenOffice.isEmpty() || !OpenDesktop)
        return;
    try {
        RemoveFonteDados(modelo);
        CriaFonteDados(QStringLiteral("D"), modelo);
        PreencheDocumentos(GravaModeloDocumento(*ppQ_Reports, DiretorioTemp), QStringLiteral("OPENOFFICE"), Sender);
    } catch (const EAbort &) {
        throw;
    } catch (const EModeloOfficeDefeituoso &e) {
        avisa(e.Message(), MB_ICONERROR);
    } catch (const std::exception &) {
        avisa(tr("Não foi possível acessar o modelo do OpenOffice.\r\nVerifique se existe layout do modelo cadastrado "
                 "ou se o mesmo não está sendo visualizado!"),
              MB_ICONWARNING);
    }
}

void TF_eDocImpressaoDocumentos::PreencheDocumentos(const QString &caminho, const QString &software, QObject *Sender)
{
    Q_UNUSED(software);
    TQuery q;
    q.SQL.SetText(QueriesTopoModelo());
    q.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))
        .SetAsFloat(ppQ_Reports->FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO")).AsFloat());
    q.Open();
    if (q.Eof())
        return;
    // The model is loaded before the loop because GravaCopia is then given the same path.
    m_copias->Carrega(caminho, DiretorioTemp);
    // Slots 0 .. cont - 1; this model's document is the last one, written
    // under the model's own name (NOME_ARQUIVO + "-" + the CT-e).
    DocOpenOffice = QStringList(QList<QString>(cont, QString()));
    // On the third document of a run cont is 3, so the list has slots 0 to 2 and slot is 2. Slots
    // 0 and 1 stay empty, and ImprimeOpenOffice skips them, so earlier documents aren't printed
    // again.
    const int slot = cont - 1;
    for (q.First(); !q.Eof(); q.Next()) {
        auto *componente = findChild<TComponenteQuery *>(kPrefixoQuery + q.Fields(0).AsString(),
                                                         Qt::FindDirectChildrenOnly);
        if (!componente)
            continue;
        TQuery &dados = componente->Query();
        // Reopened so that it runs afresh. Moving through its rows also triggers AtualizaDetalhes,
        // which puts the details on the current row before the copy is written.
        dados.Close();
        dados.Open();
        for (dados.First(); !dados.Eof(); dados.Next()) {
            m_copias->GravaCopia(caminho, &dados);
            DocOpenOffice[slot] = caminho;
            AbreDocumentoOpenOffice(caminho, slot, Sender);
        }
    }
}

// Opens the document on screen for a preview only; when printing, ImprimeOpenOffice sends the
// stored path to the printer afterwards.
void TF_eDocImpressaoDocumentos::AbreDocumentoOpenOffice(const QString &caminho, int slot, QObject *Sender)
{
    Q_UNUSED(slot);
    if (Sender != B_Imprime)
        ShellService::Instance().Open(caminho);
}

// Asks about the printer last stored by ImprimeOpenOffice, not about the present default.
int TF_eDocImpressaoDocumentos::TrabalhosNaFila() { return Office::TrabalhosNaFila(m_impressora); }

// Uses the preview's path to prepare the document, then prints what was left in DocOpenOffice.
// Passing Sender on matters: with B_Imprime the document isn't opened on screen.
void TF_eDocImpressaoDocumentos::ImprimeOpenOffice(double modelo, QObject *Sender)
{
    PreparaModeloOpenOffice(modelo, Sender);
    m_impressora = PrinterService::Instance().DefaultPrinter();
    // Widened to 64 bits before multiplying, so a large setting can't overflow an int. A value of
    // 60 gives 60000.
    const qint64 limite = qint64(TempoMaximoFilaImpressao()) * 1000;
    for (const QString &copia : std::as_const(DocOpenOffice)) {
        if (copia.isEmpty())
            continue;
        try {
            ImprimeCopiaOffice(copia, m_impressora, 1, limite);
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &) {
        }
    }
}
