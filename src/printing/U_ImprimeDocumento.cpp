/*
 * Runs stored document models: the user, or a caller with no window on screen, gives a model
 * number, the form builds one input per visible parameter, and the model is run as a report or as
 * Office copies. The number edit's exit step drives the setup: it drops the previous model's
 * objects, checks access, and rebuilds the panel. Executa then reads the model into Q_Reports and
 * branches on its type. Each branch removes leftover query objects, creates new ones as named
 * children of the form, copies the panel's values into their parameters, and only then opens them.
 * Those object names are the link between the steps, since later steps find the queries by prefix
 * plus name. The identity of the sending button travels along, because it decides whether Office
 * copies are opened on screen.
 */
#include "printing/U_ImprimeDocumento.h"

#include "printing/core/CopiasModeloOffice.h"
#include "printing/core/ModeloDocumentoSQL.h"

#include "printing/core/DocumentoModelo.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Preview.h"
#include "framework/core/U_RotinasBD.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/DBCtrls.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/Main_StyleRepository.h"
#include "platform/ReportPrint.h"
#include "platform/core/DocumentoOffice.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/ReportModel.h"
#include "platform/core/Settings.h"
#include "platform/core/ShellService.h"
#include "platform/core/SqlParams.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Set by DocumentoModeloJanela for the length of one headless run and put back to null when that
// run ends, also when it ends by exception.
TF_ImprimeDocumento *F_ImprimeDocumento = nullptr;

namespace {

// The captions of the boxes it shows.
QString advertencia()
{
    // A function and not a constant, so the translation is looked up at each call and follows a
    // change of language.
    return QCoreApplication::translate("TF_ImprimeDocumento", ".:: Advertência ::.");
}
QString aviso()
{
    return QCoreApplication::translate("TF_ImprimeDocumento", ".:: Aviso ::.");
}

// The access rule: the model's folder belongs to a group one of whose
// USUARIO patterns matches the login user (both sides in capitals).
const QString kRegraAcesso = QStringLiteral(
    "EXISTS (SELECT 1 FROM KALDO.GRUPO_DOCUMENTO_PASTA PASTA, KALDO.GRUPO_DOCUMENTO_USUARIO USUARIO"
    " WHERE PASTA.ID_GRUPO_DOCUMENTO_PASTA = MODELO.ID_GRUPO_DOCUMENTO_PASTA"
    " AND USUARIO.ID_GRUPO_DOCUMENTO = PASTA.ID_GRUPO_DOCUMENTO"
    " AND UPPER(TRIM(SESSION_USER)) LIKE UPPER(USUARIO.USUARIO))");

// Object names are one of these prefixes plus the query's name. A model query ITENS becomes
// RBqry_ITENS, its data source RBds_ITENS and, for reports, its pipeline RBpp_ITENS. Creation,
// lookup and removal all rebuild the names this way, so they must change together.
const QString kPrefixoQuery = QStringLiteral("RBqry_");
const QString kPrefixoFonte = QStringLiteral("RBds_");
const QString kPrefixoPipeline = QStringLiteral("RBpp_");
const QString kPrefixoMaster = QStringLiteral("rbMasterDs_");

// Text that is not wholly a number counts as 0. Only the point is a decimal sign here: "1.5" gives
// 1.5, while "1,5", "12a" and an empty text all give 0.
double comoNumero(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Matches the stored spelling exactly, including case and accent, unlike MontaParametros, which
// compares in capitals. Other types, value lists among them, stay ftUnknown, and AtribuiParametros
// then sends their content as plain text.
TFieldType tipoDoParametro(const QString &tipo)
{
    if (tipo == QLatin1String("Caracter"))
        return TFieldType::ftString;
    if (tipo == QStringLiteral("Numérico"))
        return TFieldType::ftFloat;
    if (tipo == QLatin1String("Data"))
        return TFieldType::ftDateTime;
    return TFieldType::ftUnknown;
}

// The model's data queries with their master's name, top-level ones first.
void leQueriesDados(TQuery &q, double modelo)
{
    q.SQL.SetText(QueriesDadosModelo());
    q.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO")).SetAsFloat(modelo);
    q.Open();
}

// Gives the control's content as text, whatever kind of editor it is. An empty date gives an empty
// text, because an invalid QDate formats to nothing, and so does a control of an unlisted kind.
QString textoDoControle(QWidget *controle)
{
    if (auto *e = qobject_cast<QLineEdit *>(controle))
        return e->text();
    if (auto *m = qobject_cast<QPlainTextEdit *>(controle))
        return m->toPlainText();
    if (auto *d = dynamic_cast<TNullableDateEdit *>(controle))
        return d->Date().toString(QStringLiteral("dd/MM/yyyy"));
    return {};
}

// Lets code that knows only the DocumentoModelo interface print a model: it creates the form,
// never shows it, and frees it afterwards.
class DocumentoModeloJanela final : public DocumentoModelo
{
public:
    void ImprimeDocumentoSemTela(double id, const TParams &params) override
    {
        F_ImprimeDocumento = TForm::Create<TF_ImprimeDocumento>(nullptr);
        struct Libera
        {
            // Runs on return and also while an exception unwinds, so a failed or aborted print
            // does not leave the hidden form or a stale global pointer behind.
            ~Libera()
            {
                F_ImprimeDocumento->Free();
                F_ImprimeDocumento = nullptr;
            }
        } libera;
        // The preview button is passed as the sender although this prints: AbreDocumentoOpenOffice
        // holds back only for B_Imprime, so Office copies also open on screen in this case.
        F_ImprimeDocumento->ImprimeDocumentoSemTela(id, params, F_ImprimeDocumento->B_Visualiza);
    }
};

DocumentoModeloJanela &documentoModeloJanela()
{
    // A function static is built at its first use, so it is ready when the initialiser below asks
    // for it, and its address stays valid for the rest of the run.
    static DocumentoModeloJanela d;
    return d;
}

// Installs the implementation during static initialisation. The comma operator drops whatever
// Install returns and stores true, so the constant exists only for its side effect.
const bool documentoModeloInstalado = (DocumentoModelo::Install(&documentoModeloJanela()), true);

} // namespace

// Hands the data set of each pipeline that is a direct child of the owner to the report, under the
// pipeline's UserName. Pipelines with no source or no data set are left out. The query parameters
// must be set before this call, because it may open the data sets.
void LigaPipelines(QObject &dono, TReport &relatorio, const TComponentePipeline *exceto)
{
    const auto pipelines = dono.findChildren<TComponentePipeline *>(QString(), Qt::FindDirectChildrenOnly);
    for (TComponentePipeline *p : pipelines) {
        if (p == exceto || !p->DataSource || !p->DataSource->DataSet())
            continue;
        // Only a closed data set is opened; one already open keeps its rows and its position.
        if (p->OpenDataSource && !p->DataSource->DataSet()->Active())
            p->DataSource->DataSet()->Open();
        relatorio.SetPipeline(p->UserName, p->DataSource->DataSet());
    }
}

// Wraps a query in a data source and, for type "R" only, in a pipeline too. Both belong to dono
// and are freed with it or by the removal functions below; the query is only referred to, so it
// has to outlive them.
TDataSource *CriaFontePipeline(QObject &dono, TQuery &consulta, const QString &nome, const QString &tipo)
{
    auto *fonte = new TDataSource(&dono);
    fonte->setObjectName(kPrefixoFonte + nome);
    fonte->SetDataSet(&consulta);
    if (tipo == QLatin1String("R")) {
        auto *pipeline = new TComponentePipeline(&dono);
        pipeline->setObjectName(kPrefixoPipeline + nome);
        // The report looks its data up by this name, so it is the bare query name without a
        // prefix.
        pipeline->UserName = nome;
        pipeline->DataSource = fonte;
    }
    return fonte;
}

// Removes the objects of one query. The order of the name list matters: pipeline, then data
// source, then query, so that nothing is left pointing at an object already deleted.
void RemoveComponentesQuery(QObject &dono, const QString &prefixoQuery, const QString &nome, const QString &master)
{
    QStringList nomes{kPrefixoPipeline + nome, kPrefixoFonte + nome};
    if (!master.isEmpty())
        nomes << kPrefixoMaster + master;
    nomes << prefixoQuery + nome;
    // A name with no object makes findChild return null, and deleting null does nothing, so
    // calling this for a query that was never created, or twice in a row, is harmless.
    for (const QString &n : nomes)
        delete dono.findChild<QObject *>(n, Qt::FindDirectChildrenOnly);
}

void LiberaComponentesExecucao(QObject &dono, const QString &prefixoQuery)
{
    // The data sources and pipelines go before the queries they might watch.
    const auto filhos = dono.findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly);
    // The list is a copy taken before the loop, so deleting children does not disturb it. The
    // form's permanent ppDS_Reports and pp_Reports start with none of these prefixes and therefore
    // stay.
    for (QObject *o : filhos)
        if (o->objectName().startsWith(kPrefixoFonte) || o->objectName().startsWith(prefixoQuery)
            || o->objectName().startsWith(kPrefixoPipeline) || o->objectName().startsWith(kPrefixoMaster))
            delete o;
}

// Seconds granted to the print queue for each copy. A missing, non-numeric or negative setting
// falls back to 120; 0 is accepted as it stands.
int TempoMaximoFilaImpressao()
{
    bool ok = false;
    const int s = Settings::Value(QStringLiteral("TempoFilaImpressao")).value_or(QString()).toInt(&ok);
    return ok && s >= 0 ? s : 120;
}

// Gives a TQuery a QObject around it, so that it can carry an object name, be found with findChild
// and be freed with its owner.
TComponenteQuery::TComponenteQuery(QObject *owner) : QObject(owner), m_query(std::make_unique<TQuery>()) {}
TComponenteQuery::~TComponenteQuery() = default;

TF_ImprimeDocumento::TF_ImprimeDocumento(QWidget *owner)
    : TF_Print_Form5(owner), qryParametros(std::make_unique<TQuery>()), Q_Reports(std::make_unique<TQuery>()),
      m_copias(std::make_unique<CopiasModeloOffice>())
{
    (void)documentoModeloInstalado;
    setObjectName(QStringLiteral("F_ImprimeDocumento"));
    QWidget *corpo = Client();
    auto *coluna = new QVBoxLayout(corpo);
    coluna->setContentsMargins(4, 4, 4, 0);
    auto *linha = new QHBoxLayout;
    edtDocumento = new TEdit(corpo);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setFixedWidth(80);
    btnDocumento = new QToolButton(corpo);
    btnDocumento->setObjectName(QStringLiteral("btnDocumento"));
    btnDocumento->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnDocumento->setAutoRaise(true);
    lblDocumento = new QLabel(corpo);
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    linha->addWidget(edtDocumento);
    linha->addWidget(btnDocumento);
    linha->addWidget(lblDocumento, 1);
    coluna->addLayout(linha);
    coluna->addStretch();
    gbParametros = new QGroupBox(corpo);
    gbParametros->setObjectName(QStringLiteral("gbParametros"));
    // Tab can land on the group box itself; the event filter sees that focus arrive and
    // gbParametrosEnter passes it on to the next control.
    gbParametros->setFocusPolicy(Qt::TabFocus);
    // This height and the 145 in the resize below are the empty-panel sizes that LimpaParametros
    // goes back to, so the values in both places belong together.
    gbParametros->setFixedHeight(25);
    coluna->addWidget(gbParametros);

    ppDS_Reports = new TDataSource(this);
    ppDS_Reports->setObjectName(QStringLiteral("ppDS_Reports"));
    ppDS_Reports->SetDataSet(Q_Reports.get());
    pp_Reports = new TComponentePipeline(this);
    pp_Reports->setObjectName(QStringLiteral("pp_Reports"));
    pp_Reports->UserName = QStringLiteral("_Reports");
    pp_Reports->DataSource = ppDS_Reports;
    // The access rule refers to the model table as MODELO, so a query that appends kRegraAcesso
    // has to use exactly that alias.
    Q_Reports->SQL.SetText(QStringLiteral("SELECT MODELO.* FROM KALDO.MODELO_DOCUMENTO MODELO\n"
                                          " WHERE MODELO.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO\n   AND ")
                           + kRegraAcesso);

    edtDocumento->OnExit = [this](QWidget &) { edtDocumentoExit(edtDocumento); };
    edtDocumento->OnEnter = [this](QWidget &) { edtDocumentoEnter(); };
    // textChanged also fires when the program sets the text, so NovoDocumento follows values that
    // come from the search or from copiaParametros, not just typing.
    connect(edtDocumento, &QLineEdit::textChanged, this, Guard([this] { edtDocumentoChange(); }));
    connect(btnDocumento, &QToolButton::clicked, this, Guard([this] { btnDocumentoClick(); }));
    edtDocumento->installEventFilter(this);
    gbParametros->installEventFilter(this);
    resize(560, 145);
    retranslate();
}

TF_ImprimeDocumento::~TF_ImprimeDocumento()
{
    // The run-time objects have to go here, while the form is still whole.
    LiberaComponentesExecucao(*this, kPrefixoQuery);
    // Q_Reports is a member and is destroyed before the QObject base deletes its children. Without
    // this line the data source would outlive the data set it refers to.
    delete ppDS_Reports;
}

void TF_ImprimeDocumento::retranslate()
{
    setWindowTitle(tr("Impressão de Documentos"));
    gbParametros->setTitle(tr("Parâmetros"));
    // Only an empty label gets the placeholder, so the description of a chosen model survives a
    // change of language.
    if (lblDocumento->text().isEmpty())
        lblDocumento->setText(tr("<Nenhum>"));
}

void TF_ImprimeDocumento::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_Print_Form5::changeEvent(event);
}

// Watches the number edit, the group box and the parameter inputs. A key that a handler reports as
// handled stops here and never reaches the widget; everything else goes on to the base class. The
// handlers run inside Guarded, and tratada stays false if one does not finish.
bool TF_ImprimeDocumento::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        bool tratada = false;
        if (watched == edtDocumento)
            Guarded([&] { tratada = edtDocumentoKeyDown(tecla->key()); });
        else if (auto *w = qobject_cast<QWidget *>(watched); w && w->parent() == gbParametros)
            Guarded([&] { tratada = TeclaParametro(w, tecla->key()); });
        if (tratada)
            return true;
    } else if (event->type() == QEvent::FocusIn && watched == gbParametros) {
        Guarded([this] { gbParametrosEnter(); });
    }
    return TF_Print_Form5::eventFilter(watched, event);
}

void TF_ImprimeDocumento::FormCreate()
{
    TF_Print_Form5::FormCreate();
    DiretorioTemp = PrivateTempFolder::Path();
}

void TF_ImprimeDocumento::FormClose(TCloseAction &action)
{
    // Must come before the base class closes the form, as it reads the model number from the edit
    // and deletes children of the form.
    RemoveFonteDados(numeroModelo());
    FechaOffice();
    TF_Print_Form5::FormClose(action);
}

double TF_ImprimeDocumento::numeroModelo() const { return comoNumero(edtDocumento->text()); }

void TF_ImprimeDocumento::avisa(const QString &texto, int icone)
{
    // The icon picks the caption: information gets the notice caption, and every other icon gets
    // the warning one.
    Application_MessageBox(texto, icone == MB_ICONINFORMATION ? aviso() : advertencia(), MB_OK | icone);
}

// Choosing the model ---------------------------------------------------------

void TF_ImprimeDocumento::btnDocumentoClick()
{
    edtDocumento->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT MODELO.ID_MODELO_DOCUMENTO \"Código\", MODELO.DESCRICAO \"Descrição\"\n"
                       "  FROM KALDO.MODELO_DOCUMENTO MODELO\n WHERE ")
            + kRegraAcesso,
        1, 1, 2, pgWordSearch, QString());
    if (escolhido.isNull())
        return;
    edtDocumento->setText(VariantText::AsString(escolhido));
    // Setting the text does not take the focus away from the edit, so the exit step is called by
    // hand to load the chosen model.
    edtDocumentoExit(edtDocumento);
}

bool TF_ImprimeDocumento::edtDocumentoKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        edtDocumentoExit(edtDocumento);
        return true;
    }
    return false;
}

void TF_ImprimeDocumento::edtDocumentoEnter() { NovoDocumento.clear(); }

void TF_ImprimeDocumento::edtDocumentoChange() { NovoDocumento = edtDocumento->text(); }

// Reached by leaving the edit, by Enter, from the search and from copiaParametros. The comparison
// with AntigoDocumento makes repeated calls for the same text do nothing, so values already typed
// into the panel are kept.
void TF_ImprimeDocumento::edtDocumentoExit(QObject *)
{
    NovoDocumento = edtDocumento->text();
    if (NovoDocumento == AntigoDocumento)
        return;
    // The old number is still needed to know which objects to remove, so this runs before
    // AntigoDocumento is overwritten.
    RemoveFonteDados(comoNumero(AntigoDocumento));
    FechaOffice();
    // Stored before the check below, so a number that was not found is warned about once and not
    // again each time the edit is left unchanged.
    AntigoDocumento = NovoDocumento;
    LimpaParametros();
    lblDocumento->setText(tr("<Nenhum>"));
    if (NovoDocumento.trimmed().isEmpty())
        return;
    // The access rule is part of the search, so a model outside the user's groups gives null just
    // like one that does not exist. The panel has already been emptied by then and stays empty.
    const QVariant descricao =
        BuscaCampo(QStringLiteral("KALDO.MODELO_DOCUMENTO MODELO"), QStringLiteral("MODELO.DESCRICAO"),
                   QStringLiteral("MODELO.ID_MODELO_DOCUMENTO"), kRegraAcesso, comoNumero(NovoDocumento));
    if (descricao.isNull()) {
        MessageDlg(tr("Atenção! Documento não localizado. Por favor verifique."), TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    lblDocumento->setText(VariantText::AsString(descricao));
    MontaParametros(comoNumero(NovoDocumento));
}

void TF_ImprimeDocumento::gbParametrosEnter()
{
    // The focus may have moved on by the time this runs; without the test it would be pushed one
    // control too far.
    if (QApplication::focusWidget() == gbParametros)
        focusNextChild();
}

// The parameter panel --------------------------------------------------------

void TF_ImprimeDocumento::MontaParametros(double modelo)
{
    TQuery &q = *qryParametros;
    q.Close();
    q.SQL.SetText(QStringLiteral("SELECT * FROM KALDO.MODELO_DOCUMENTO_PARAMETRO\n"
                                 " WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO\n"
                                 "   AND COALESCE(PARAMETRO_INTERNO, 0) = 0\n"
                                 " ORDER BY ORDEM"));
    q.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO")).SetAsFloat(modelo);
    q.Open();
    // The group box always grows by the full amount, but the form stops growing 70 pixels short of
    // the screen height. On a screen 1080 high, a step that would take the form past 1010 leaves
    // its height alone.
    const int limite = QGuiApplication::primaryScreen()->geometry().height() - 70;
    const auto cresce = [&](int pixels) {
        gbParametros->setFixedHeight(gbParametros->height() + pixels);
        if (height() + pixels <= limite)
            resize(width(), height() + pixels);
    };
    // y is the offset of the row before. The first row puts its input at 0 + 25 and sets y to 25,
    // so the second lands at 50. A list as first row starts at 25, is 50 high and sets y to 50, so
    // the next input lands at 75, exactly below it.
    int y = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        const QString tipo = q.FieldByName(QStringLiteral("TIPO")).AsString().toUpper();
        const int tamanho = q.FieldByName(QStringLiteral("TAMANHO")).AsInteger();
        const int ordem = q.FieldByName(QStringLiteral("ORDEM")).AsInteger();
        const bool pesquisa = q.FieldByName(QStringLiteral("PESQUISA_DESCRICAO")).AsInteger() == 1;
        cresce(25);

        auto *rotulo = new QLabel(q.FieldByName(QStringLiteral("LABEL")).AsString(), gbParametros);
        rotulo->setObjectName(QStringLiteral("lbl") + nome);
        rotulo->setFont(ModuleFont());
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setGeometry(2, y + 28, 100, 13);
        rotulo->setProperty("Tag", ordem);

        QWidget *controle = nullptr;
        int topoLinha = y + 25;
        const bool lista = tipo == QLatin1String("LISTA DE VALORES");
        if (tipo == QLatin1String("CARACTER") || tipo == QStringLiteral("NUMÉRICO")) {
            auto *e = new TEdit(gbParametros);
            e->setText(q.FieldByName(QStringLiteral("VALOR_DEFAULT")).AsString());
            e->setGeometry(104, y + 25, tamanho, 21);
            controle = e;
        } else if (tipo == QLatin1String("DATA")) {
            auto *d = new TcxDateEdit(gbParametros);
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            d->SetDate(QDate::currentDate());
            d->setGeometry(104, y + 25, tamanho, 21);
            controle = d;
        } else if (lista) {
            auto *m = new TMemo(gbParametros);
            m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m->setToolTip(tr("Pressione Ctrl+ENTER para adicionar itens"));
            m->setGeometry(104, y + 25, tamanho, 50);
            controle = m;
            // A list row takes 25 + 28 = 53 pixels in total, which covers the memo's 50 and leaves
            // a small gap.
            cresce(28);
            topoLinha = y + 50;
        }
        int x = 104;
        // A type that is none of those above gets its label but no input. ControleParametro then
        // finds nothing for it, and the query keeps the parameter's default value.
        if (controle) {
            controle->setObjectName(nome);
            controle->setFont(ModuleFont());
            controle->setProperty("Tag", ordem);
            controle->installEventFilter(this);
            controle->show();
            x = 104 + tamanho;
        }
        if (pesquisa) {
            auto *botao = new QToolButton(gbParametros);
            botao->setObjectName(QStringLiteral("psq") + nome);
            botao->setAutoRaise(true);
            botao->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
            // With a width of 80 the input ends at 184, so the button sits at 186 and the
            // description label, where there is one, at 211.
            botao->setGeometry(x + 2, y + 25, 23, 22);
            botao->setProperty("Tag", ordem);
            // A list can hold many values, so it has no single description to show; its button
            // only appends the chosen value.
            if (!lista) {
                auto *descricao = new QLabel(gbParametros);
                descricao->setObjectName(QStringLiteral("lblPsq") + nome);
                QFont f = ModuleFont();
                f.setBold(true);
                descricao->setFont(f);
                descricao->setStyleSheet(QStringLiteral("color: navy"));
                descricao->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                descricao->move(x + 27, y + 25 + 3);
                descricao->adjustSize();
                descricao->setProperty("Tag", ordem);
                descricao->show();
                connect(botao, &QToolButton::clicked, this, Guard([this, botao] { PesquisaParametro(botao); }));
                // Leaving the edit refreshes the description, so a code typed by hand is looked up
                // just like one picked in the search.
                if (auto *e = dynamic_cast<TEdit *>(controle))
                    e->OnExit = [this](QWidget &w) { AtualizaDescricaoParametro(&w); };
            } else {
                connect(botao, &QToolButton::clicked, this, Guard([this, botao] { PesquisaParametroLista(botao); }));
            }
            botao->show();
        }
        rotulo->show();
        y = topoLinha;
    }
    q.Close();
}

void TF_ImprimeDocumento::LimpaParametros()
{
    // Direct children only: inner widgets of an input die with it, and a recursive list would
    // still hold their pointers. The deletion is immediate because MontaParametros may create
    // widgets with the same names straight afterwards.
    const auto controles = gbParametros->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : controles)
        delete w;
    gbParametros->setFixedHeight(25);
    resize(width(), 145);
}

// Finds the input of a parameter, ignoring case, or gives null. Labels and search buttons are
// children of the same box and are told apart by their prefixes, so a parameter's own name must
// not start with "lbl" or "psq".
QWidget *TF_ImprimeDocumento::ControleParametro(const QString &nome) const
{
    const auto controles = gbParametros->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : controles) {
        const QString n = w->objectName();
        if (n.compare(nome, Qt::CaseInsensitive) == 0 && !n.startsWith(QLatin1String("lbl"))
            && !n.startsWith(QLatin1String("psq")))
            return w;
    }
    return nullptr;
}

// Searches of the panel -------------------------------------------------------

QString TF_ImprimeDocumento::ComandoPesquisaParametro(double modelo, const QString &parametro)
{
    Q_UNUSED(modelo);
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT Q.COMANDO_SQL\n"
                                 "  FROM KALDO.MODELO_DOCUMENTO_PARAMETRO P, KALDO.MODELO_DOCUMENTO_QUERY Q\n"
                                 " WHERE Q.ID_MODELO_DOCUMENTO_QUERY = P.ID_MODELO_DOCUMENTO_QUERY\n"
                                 "   AND UPPER(P.NOME) = UPPER(:NOME)\n"
                                 "   AND P.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"));
    q.ParamByName(QStringLiteral("NOME")).SetAsString(parametro);
    // The model comes from the number edit and not from the argument, cut to its whole part.
    q.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO")).SetAsFloat(std::trunc(numeroModelo()));
    q.Open();
    // An empty text means that the parameter has no query linked to it.
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

// Collects values for the named parameters of a lookup command from the inputs of the same name,
// so one parameter's search can depend on another's value. Names are compared with exact case
// here, and a name without an input is left out of the map.
QVariantMap TF_ImprimeDocumento::bindsDoPainel(const QString &sql) const
{
    QVariantMap binds;
    const QStringList nomes = ToPositionalSql(sql).names;
    const auto controles = gbParametros->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QString &nome : nomes) {
        for (QWidget *w : controles) {
            if (w->objectName() != nome)
                continue;
            if (auto *e = qobject_cast<QLineEdit *>(w))
                binds.insert(nome, e->text());
            else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
                binds.insert(nome, m->toPlainText().section(QLatin1Char('\n'), 0, 0));
            else if (auto *d = dynamic_cast<TNullableDateEdit *>(w))
                binds.insert(nome, d->Date());
            break;
        }
    }
    return binds;
}

void TF_ImprimeDocumento::PesquisaParametro(QToolButton *sender)
{
    // Strips the "psq" prefix that MontaParametros put before the parameter's name.
    const QString nome = sender->objectName().mid(3);
    QWidget *controle = ControleParametro(nome);
    const QString sql = ComandoPesquisaParametro(numeroModelo(), nome);
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 1, 2, pgWordSearch, QString(), bindsDoPainel(sql));
    if (escolhido.isNull() || !controle)
        return;
    if (auto *e = dynamic_cast<TEdit *>(controle)) {
        e->setText(VariantText::AsString(escolhido));
        // Setting the text raises no exit event, so the handler is called directly to bring the
        // description label up to date.
        if (e->OnExit)
            e->OnExit(*e);
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(controle)) {
        m->appendPlainText(VariantText::AsString(escolhido));
    }
    controle->setFocus();
}

void TF_ImprimeDocumento::PesquisaParametroLista(QToolButton *sender)
{
    const QString nome = sender->objectName().mid(3);
    QWidget *controle = ControleParametro(nome);
    const QString sql = ComandoPesquisaParametro(numeroModelo(), nome);
    const QVariantMap binds = bindsDoPainel(sql);
    // The lines typed so far are published under their keys before the search opens.
    publicaListas();
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), binds);
    if (escolhido.isNull() || !controle)
        return;
    if (auto *m = qobject_cast<QPlainTextEdit *>(controle)) {
        m->appendPlainText(VariantText::AsString(escolhido));
    } else if (auto *e = dynamic_cast<TEdit *>(controle)) {
        e->setText(VariantText::AsString(escolhido));
        if (e->OnExit)
            e->OnExit(*e);
    }
    controle->setFocus();
}

// Shows the description that belongs to the typed code. The name of the lookup's first column is
// not known beforehand, so the command runs twice: once without rows to learn the name, then
// filtered on that column. The second column of the first matching row becomes the label.
void TF_ImprimeDocumento::AtualizaDescricaoParametro(QWidget *sender)
{
    auto *e = qobject_cast<QLineEdit *>(sender);
    auto *descricao = gbParametros->findChild<QLabel *>(QStringLiteral("lblPsq") + sender->objectName());
    if (!e || !descricao)
        return;
    if (e->text().isEmpty()) {
        descricao->clear();
        return;
    }
    const QString sql = ComandoPesquisaParametro(numeroModelo(), sender->objectName());
    // The lookup's first column, read from an empty run of it.
    TQuery colunas;
    // The line break before the closing bracket matters: a stored command ending in a "--" comment
    // would otherwise swallow the bracket.
    colunas.SQL.SetText(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral("\n) PESQUISA WHERE 1 = 0"));
    const QVariantMap binds = bindsDoPainel(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        colunas.ParamByName(it.key()).SetValue(it.value());
    colunas.Open();
    // With a single column there is no description to show, and reading Fields(1) below would be
    // out of range.
    if (colunas.FieldCount() < 2) {
        descricao->clear();
        return;
    }
    const QString primeira = colunas.Fields(0).FieldName();
    TQuery q;
    // The column name is quoted, with inner quotes doubled, so names with spaces, accents or
    // capitals work. Comparing as text avoids type errors but is literal: a numeric code 7 is
    // found by "7" and not by "07", which leaves the label empty.
    q.SQL.SetText(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral("\n) PESQUISA WHERE CAST(PESQUISA.\"")
                  + QString(primeira).replace(QLatin1Char('"'), QStringLiteral("\"\""))
                  + QStringLiteral("\" AS TEXT) = :VALOR_DESCRICAO_PARAMETRO"));
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.ParamByName(QStringLiteral("VALOR_DESCRICAO_PARAMETRO")).SetAsString(e->text());
    q.Open();
    descricao->setText(q.Eof() ? QString() : q.Fields(1).AsString());
    descricao->adjustSize();
}

// F3 presses the search button of the same parameter. Without such a button the key counts as
// unhandled and goes on to the input.
bool TF_ImprimeDocumento::TeclaParametro(QWidget *sender, int key)
{
    if (key != Qt::Key_F3)
        return false;
    if (auto *botao = gbParametros->findChild<QToolButton *>(QStringLiteral("psq") + sender->objectName())) {
        botao->click();
        return true;
    }
    return false;
}

// The run-time components ------------------------------------------------------

void TF_ImprimeDocumento::RemoveFonteDados(double modelo)
{
    TQuery q;
    leQueriesDados(q, modelo);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        RemoveComponentesQuery(*this, kPrefixoQuery, nome, q.FieldByName(QStringLiteral("NOME_MASTER")).AsString());
    }
}

// Creates the query objects of a model and gives their parameters types and defaults, without
// opening anything. RemoveFonteDados must run first, or there would be two children with the same
// name and findChild could return the old one. With type "R" each query also gets a pipeline.
void TF_ImprimeDocumento::CriaFonteDados(const QString &tipo, double modelo)
{
    TQuery parametros;
    parametros.SQL.SetText(QStringLiteral("SELECT NOME, TIPO, VALOR_DEFAULT, PARAMETRO_INTERNO\n"
                                          "  FROM KALDO.MODELO_DOCUMENTO_PARAMETRO\n"
                                          " WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO ORDER BY ORDEM"));
    parametros.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO")).SetAsFloat(modelo);
    parametros.Open();
    TQuery q;
    leQueriesDados(q, modelo);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        auto *componente = new TComponenteQuery(this);
        componente->setObjectName(kPrefixoQuery + nome);
        TQuery &consulta = componente->Query();
        consulta.SQL.SetText(q.FieldByName(QStringLiteral("COMANDO_SQL")).AsString());
        // The parameter rows are walked again from the start for every query, since one parameter
        // can be used by several queries. Names are compared in capitals on both sides.
        for (parametros.First(); !parametros.Eof(); parametros.Next()) {
            const QString nomeParametro = parametros.FieldByName(QStringLiteral("NOME")).AsString().toUpper();
            for (TParam &p : consulta.Params) {
                if (p.Name().toUpper() != nomeParametro)
                    continue;
                p.SetDataType(tipoDoParametro(parametros.FieldByName(QStringLiteral("TIPO")).AsString()));
                const TField &padrao = parametros.FieldByName(QStringLiteral("VALOR_DEFAULT"));
                // Internal parameters get their type but no default here, and MontaParametros
                // shows no input for them either.
                if (parametros.FieldByName(QStringLiteral("PARAMETRO_INTERNO")).AsInteger() == 0) {
                    if (padrao.IsNull())
                        p.Clear();  // a Null leaves an untyped parameter untyped
                    else
                        p.SetValue(padrao.Value());
                }
                break;
            }
        }
        CriaFontePipeline(*this, consulta, nome, tipo);
    }
}

// Refills the value lists from the memos, one entry per line, under the parameter's ORDEM as key.
// The lines "10" and "20" give two entries.
void TF_ImprimeDocumento::publicaListas()
{
    const auto listas = gbParametros->findChildren<QPlainTextEdit *>(QString(), Qt::FindDirectChildrenOnly);
    for (QPlainTextEdit *m : listas) {
        const int chave = m->property("Tag").toInt();
        LimpaClausulaIn(chave);
        const QStringList linhas = m->toPlainText().split(QLatin1Char('\n'));
        // Splitting an empty text still yields one empty string, so without this test an empty
        // memo would add a blank entry. Its list has already been cleared and stays empty.
        if (m->toPlainText().isEmpty())
            continue;
        for (const QString &l : linhas)
            InsereClausulaIn(chave, l);
    }
}

// Copies the panel's values into the queries that CriaFonteDados made, then publishes the lists.
// Parameters without an input keep their defaults.
void TF_ImprimeDocumento::AtribuiParametros(double modelo)
{
    TQuery q;
    leQueriesDados(q, modelo);
    for (q.First(); !q.Eof(); q.Next()) {
        auto *componente =
            findChild<TComponenteQuery *>(kPrefixoQuery + q.FieldByName(QStringLiteral("NOME")).AsString(),
                                          Qt::FindDirectChildrenOnly);
        if (!componente)
            continue;
        TQuery &consulta = componente->Query();
        // Closed first, so that the next opening runs the query with the new values.
        consulta.Close();
        for (TParam &p : consulta.Params) {
            QWidget *controle = ControleParametro(p.Name());
            if (!controle)
                continue;
            if (p.DataType() == TFieldType::ftDateTime) {
                // An empty date becomes a null value. A filled one is sent as midnight of that
                // day, which is what QDateTime makes of a valid date with a null time.
                if (auto *d = dynamic_cast<TNullableDateEdit *>(controle))
                    p.SetValue(d->Date().isValid() ? QVariant(QDateTime(d->Date(), QTime())) : QVariant());
                else
                    p.SetValue(QDateTime(QDate::fromString(textoDoControle(controle).trimmed(),
                                                           QStringLiteral("dd/MM/yyyy")),
                                         QTime()));
            } else {
                p.SetValue(textoDoControle(controle));
            }
        }
    }
    publicaListas();
}

// Report models ----------------------------------------------------------------

void TF_ImprimeDocumento::CriaReportModelo()
{
    CurrentReport = std::make_unique<TReport>();
}

// Builds a fresh report from the model row that Executa left open in Q_Reports. The steps depend
// on their order: old objects go before new ones with the same names, and parameters are set
// before LigaPipelines can open the queries.
void TF_ImprimeDocumento::preparaModeloReport(double modelo)
{
    RemoveFonteDados(modelo);
    CriaReportModelo();
    CriaFonteDados(QStringLiteral("R"), modelo);
    CurrentReport->Name = Q_Reports->FieldByName(QStringLiteral("DESCRICAO")).AsString();
    CurrentReport->LoadFromXml(QString::fromUtf8(Q_Reports->FieldByName(QStringLiteral("MODELO")).AsBytes()));
    AtribuiParametros(modelo);
    // The model's own row is attached directly from the open Q_Reports, which is why LigaPipelines
    // is told to skip pp_Reports.
    CurrentReport->SetPipeline(pp_Reports->UserName, Q_Reports.get());
    LigaPipelines(*this, *CurrentReport, pp_Reports);
}

void TF_ImprimeDocumento::VisualizaModeloReport(double modelo)
{
    preparaModeloReport(modelo);
    CurrentReport->DeviceType = QStringLiteral("Screen");
    Preview(this, *CurrentReport);
}

void TF_ImprimeDocumento::ImprimeModeloReport(double modelo)
{
    preparaModeloReport(modelo);
    CurrentReport->DeviceType = QStringLiteral("Printer");
    CurrentReport->ShowPrintDialog = true;
    PrintReport(*CurrentReport);
}

// Running a model ---------------------------------------------------------------

void TF_ImprimeDocumento::B_VisualizaClick() { Executa(false, B_Visualiza); }

void TF_ImprimeDocumento::B_ImprimeClick() { Executa(true, B_Imprime); }

// Common path of preview and print, with or without a visible form. It reads the model under the
// access rule into Q_Reports, which both branches then use as their source, and passes the sender
// on to the Office branch.
void TF_ImprimeDocumento::Executa(bool imprime, QObject *sender)
{
    if (edtDocumento->text().trimmed().isEmpty()) {
        avisa(tr("Informe um modelo antes !!!"), MB_ICONWARNING);
        return;
    }
    const double modelo = numeroModelo();
    QString tipo;
    bool lido = false;
    try {
        // Closed first, so that the new model number takes effect and the row of the previous run
        // is not reused.
        Q_Reports->Close();
        Q_Reports->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO")).SetAsFloat(modelo);
        Q_Reports->Open();
        // A number that is unknown or not permitted opens without error but with no row, so it is
        // treated like a failed read.
        lido = !Q_Reports->Eof();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        lido = false;
    }
    if (!lido) {
        // A model that exists outside the user's groups is as unknown as
        // in the search and the edit's exit check.
        if (!BuscaCampo(QStringLiteral("KALDO.MODELO_DOCUMENTO MODELO"), QStringLiteral("MODELO.ID_MODELO_DOCUMENTO"),
                        QStringLiteral("MODELO.ID_MODELO_DOCUMENTO"), QString(), modelo)
                 .isNull()) {
            MessageDlg(tr("Atenção! Documento não localizado. Por favor verifique."), TMsgDlgType::mtWarning, mbOK);
            Abort();
        }
        avisa(tr("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"), MB_ICONERROR);
    } else {
        tipo = Q_Reports->FieldByName(QStringLiteral("TIPO")).AsString();
    }
    // Type "R" is run as a report; any other value takes the Office path.
    if (tipo == QLatin1String("R")) {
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
    // An exception skips this line. The next run copes with that, because both paths remove
    // leftovers before they create their own objects.
    RemoveFonteDados(modelo);
}

// Fills the form as if the user had typed into it. The exit step builds the panel, so it must come
// before the values. Parameters without an input are ignored.
void TF_ImprimeDocumento::copiaParametros(double ID, const TParams &Params)
{
    // Fifteen digits keep large numbers whole: 1234567 stays "1234567", while the default of six
    // digits would give "1.23457e+06", which is another model number.
    edtDocumento->setText(QString::number(ID, 'g', 15));
    edtDocumentoExit(nullptr);
    TParams valores;
    valores.Assign(Params);
    for (int i = 0; i < valores.Count(); ++i) {
        QWidget *controle = ControleParametro(valores[i].Name());
        if (!controle)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(controle))
            e->setText(valores[i].AsString());
        else if (auto *d = dynamic_cast<TNullableDateEdit *>(controle))
            d->SetDate(VariantText::AsDateTime(valores[i].Value()).date());
        else if (auto *m = qobject_cast<QPlainTextEdit *>(controle))
            m->setPlainText(valores[i].AsString());
    }
}

void TF_ImprimeDocumento::VisualizaDocumentoSemTela(double ID, const TParams &Params, QObject *Sender)
{
    copiaParametros(ID, Params);
    Executa(false, Sender);
}

void TF_ImprimeDocumento::ImprimeDocumentoSemTela(double ID, const TParams &Params, QObject *Sender)
{
    copiaParametros(ID, Params);
    Executa(true, Sender);
}

// Office models -------------------------------------------------------------------

QString TF_ImprimeDocumento::DetectaSoftware()
{
    return Office::ProgramaLibreOffice().isEmpty() ? QStringLiteral("NENHUM") : QStringLiteral("OPENOFFICE");
}

// Examines the row open in Q_Reports, so Executa must have read the model first. An empty text
// from the check means the model can be used; otherwise the text itself is shown to the user.
bool TF_ImprimeDocumento::modeloOfficeLegivel()
{
    const QString defeito = DefeitoModeloOffice(*Q_Reports);
    if (!defeito.isEmpty())
        avisa(defeito, MB_ICONERROR);
    return defeito.isEmpty();
}

void TF_ImprimeDocumento::VisualizaModeloOffice(double modelo, QObject *Sender)
{
    if (!modeloOfficeLegivel())
        return;
    if (DetectaSoftware() == QLatin1String("NENHUM")) {
        avisa(tr("Não existe nenhum Software necessário para visualizar o documento!\rVerifique a instalação do "
                 "Microsoft Office ou OpenOffice"),
              MB_ICONERROR);
        return;
    }
    PreparaModeloOpenOffice(modelo, Sender);
    avisa(tr("Processo Concluído!"), MB_ICONINFORMATION);
}

void TF_ImprimeDocumento::ImprimeModeloOffice(double modelo, QObject *Sender)
{
    if (!modeloOfficeLegivel())
        return;
    if (DetectaSoftware() == QLatin1String("NENHUM")) {
        avisa(tr("Não existe nenhum Software necessário para visualizar o documento!\rVerifique a instalação do "
                 "Microsoft Office ou OpenOffice"),
              MB_ICONERROR);
        return;
    }
    ImprimeOpenOffice(modelo, Sender);
    // The list of copies is no longer needed once printing has returned, also when the user
    // cancelled the print dialog.
    FechaOffice();
}

// Closes no program: it only forgets the loaded model, the list of copies and the path of the
// office program.
void TF_ImprimeDocumento::FechaOffice()
{
    // The copies the user opened stay in the private folder.
    DocOpenOffice.clear();
    m_copias->Esquece();
    OpenDesktop = false;
    OpenOffice.clear();
}

// Starts no process: it resets the state of the last run and looks up the program's path. An empty
// OpenOffice afterwards means that nothing was found and the user has been told.
void TF_ImprimeDocumento::IniciaOpenOffice()
{
    FechaOffice();
    OpenOffice = Office::ProgramaLibreOffice();
    OpenDesktop = !OpenOffice.isEmpty();
    if (OpenOffice.isEmpty())
        avisa(tr("Não foi possível iniciar o OpenOffice.\r\nVerifique se este software está instalado!"),
              MB_ICONWARNING);
}

// Rebuilds the queries with the current panel values, writes the model to the private folder and
// lets PreencheDocumentos make the copies. Type "D" yields data sources without pipelines, as no
// report is involved.
void TF_ImprimeDocumento::PreparaModeloOpenOffice(double modelo, QObject *Sender)
{
    IniciaOpenOffice();
    if (OpenOffice.isEmpty() || !OpenDesktop)
        return;
    try {
        RemoveFonteDados(modelo);
        CriaFonteDados(QStringLiteral("D"), modelo);
        AtribuiParametros(modelo);
        PreencheDocumentos(GravaModeloDocumento(*Q_Reports, DiretorioTemp), QStringLiteral("OPENOFFICE"), Sender);
    } catch (const EAbort &) {
        // Passed on so that an abort reaches the caller instead of turning into one of the
        // messages below.
        throw;
    } catch (const EModeloOfficeDefeituoso &e) {
        // Handled ahead of the general case, because this exception brings its own text about what
        // is wrong with the model.
        avisa(e.Message(), MB_ICONERROR);
    } catch (const std::exception &) {
        avisa(tr("Não foi possível acessar o modelo do OpenOffice.\r\nVerifique se existe layout do modelo cadastrado "
                 "ou se o mesmo não está sendo visualizado!"),
              MB_ICONWARNING);
    }
}

// Writes one filled copy of the model per record of its top-level queries and lists the paths in
// DocOpenOffice. AtribuiParametros must have run, since the queries are opened here with the
// values it set.
void TF_ImprimeDocumento::PreencheDocumentos(const QString &caminho, const QString &software, QObject *Sender)
{
    Q_UNUSED(software);
    m_copias->Carrega(caminho, DiretorioTemp);
    TQuery q;
    q.SQL.SetText(QueriesTopoModelo());
    q.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO")).SetAsFloat(numeroModelo());
    q.Open();
    DocOpenOffice.clear();
    const QString base = QFileInfo(caminho).completeBaseName();
    // Slots form a growing list: one copy per record of each top-level query.
    const auto novaCopia = [&](const TDataSet *registro) {
        // The list's size is the next number, so numbering runs on across queries: two records of
        // the first query give 0 and 1, and the second query starts at 2.
        const int slot = int(DocOpenOffice.size());
        const QString copia =
            DiretorioTemp + base + QLatin1Char('_') + QString::number(slot) + QLatin1Char('.') + m_copias->Extensao();
        m_copias->GravaCopia(copia, registro);
        DocOpenOffice << copia;
        AbreDocumentoOpenOffice(copia, slot, Sender);
    };
    if (q.Eof()) {
        // A model without queries still gives one copy, filled with no record. A model whose
        // queries return no rows gives none.
        novaCopia(nullptr);
        return;
    }
    for (q.First(); !q.Eof(); q.Next()) {
        auto *componente = findChild<TComponenteQuery *>(kPrefixoQuery + q.Fields(0).AsString(),
                                                         Qt::FindDirectChildrenOnly);
        if (!componente)
            continue;
        TQuery &dados = componente->Query();
        if (!dados.Active())
            dados.Open();
        // The copy is made while the record is current, because novaCopia reads the data set at
        // its present position.
        for (dados.First(); !dados.Eof(); dados.Next())
            novaCopia(&dados);
    }
}

void TF_ImprimeDocumento::AbreDocumentoOpenOffice(const QString &caminho, int slot, QObject *Sender)
{
    Q_UNUSED(slot);
    // When the print button asked, the copies go to the printer only; any other sender, null
    // included, opens them.
    if (Sender == B_Imprime)
        return;
    ShellService::Instance().Open(caminho);
}

int TF_ImprimeDocumento::TrabalhosNaFila() { return Office::TrabalhosNaFila(m_impressora); }

void TF_ImprimeDocumento::ImprimeOpenOffice(double modelo, QObject *Sender)
{
    // The copies open on screen as well unless the print button asked
    // (the console's headless print names the preview button).
    PreparaModeloOpenOffice(modelo, Sender);
    // Without a loaded model there is nothing to print. IniciaOpenOffice makes the copies object
    // forget the last model at the start of each run, so an earlier one is not meant to count
    // here.
    if (!m_copias->Carregado())
        return;
    QPrinter impressora;
    if (!DialogService::Instance().PrintDialog(impressora))
        return;
    m_impressora = impressora.printerName();
    // At least one copy is printed, even if the dialog reports a count of zero or less.
    m_numeroCopias = impressora.copyCount() > 0 ? impressora.copyCount() : 1;
    // Seconds to milliseconds, 120 becoming 120000. The widening comes before the multiplication,
    // so a large setting cannot overflow an int.
    const qint64 limite = qint64(TempoMaximoFilaImpressao()) * 1000;
    for (const QString &copia : std::as_const(DocOpenOffice)) {
        // The queue gets a bounded time to drain; the next copy goes out
        // afterwards whatever it holds.
        try {
            ImprimeCopiaOffice(copia, m_impressora, m_numeroCopias, limite);
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &) {
        }
    }
    avisa(tr("Processo Concluído!"), MB_ICONINFORMATION);
}
