/*
 * Shows a modal search over Query and returns a field of the row the user picks. Open runs the
 * dialog; FormShow opens the query with an empty search word, and B_PesquisaClick reopens it with
 * the typed one, passed as the WordSearch parameter. A click on a column title rewrites the ORDER
 * BY and reopens the query. After OK the current row is copied to Results, from which GetResults
 * serves single fields, and the query is closed on the way out.
 */
#include "framework/C_PesquisaGlobal.h"
#include "framework/core/ValorCampo.h"
#include "framework/C_Menus.h"
#include "framework/core/SecoesSQL.h"
#include "platform/DBGrids.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : TForm(parent), Query(std::make_unique<TQuery>()), DataSource1(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(540, 438);

    TToolBarStrip toolBar(*this);
    // The texts stay empty here; retranslate fills them in at the end of the constructor.
    B_OK = toolBar.AddButton(QStringLiteral("B_OK"), {}, {});
    B_Cancela = toolBar.AddButton(QStringLiteral("B_Cancela"), {}, {});
    B_Pesquisa = toolBar.AddButton(QStringLiteral("B_Pesquisa"), {}, {});

    Panel1 = new QFrame(Client());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QHBoxLayout(Panel1);
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioConteudo = new QRadioButton(Panel1);
    RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
    RadioConteudo->setChecked(true);
    RadioIniciado = new QRadioButton(Panel1);
    RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
    RadioFinalizado = new QRadioButton(Panel1);
    RadioFinalizado->setObjectName(QStringLiteral("RadioFinalizado"));
    panelLayout->addWidget(Word_Search, 1);
    panelLayout->addWidget(Label1);
    panelLayout->addWidget(RadioConteudo);
    panelLayout->addWidget(RadioIniciado);
    panelLayout->addWidget(RadioFinalizado);

    DBGrid1 = new TDBGrid(Client());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DataSource1->SetDataSet(Query.get());
    DBGrid1->SetDataSource(DataSource1.get());

    auto *layout = new QVBoxLayout(Client());
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = AttachContextMenu(*this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Pesquisar1"), {}, {},
                             [this] { B_PesquisaClick(); });

    connect(B_OK, &QToolButton::clicked, this, Guard([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, Guard([this] { B_CancelaClick(); }));
    connect(B_Pesquisa, &QToolButton::clicked, this, Guard([this] { B_PesquisaClick(); }));
    connect(Word_Search, &QLineEdit::returnPressed, this, Guard([this] { B_PesquisaClick(); }));
    DBGrid1->OnTitleClick = [this](TGridColumn &column) { DBGrid1TitleClick(column); };
    DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
    // Must come last, because retranslate writes to every button, label and menu item created
    // above.
    retranslate();
}

// Made at load, before the host names a language: it follows the language
// through LanguageChange.
void TF_PesquisaGlobal::retranslate()
{
    SetCaption(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioConteudo->setText(tr("Conteúdo"));
    RadioConteudo->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioIniciado->setText(tr("Iniciado por"));
    RadioIniciado->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioFinalizado->setText(tr("Finalizado por"));
    RadioFinalizado->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    Pesquisar1->setText(tr("&Pesquisar"));
}

void TF_PesquisaGlobal::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TForm::changeEvent(event);
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    // Query and DataSource1 are members and are destroyed before the base class deletes the child
    // grid, so the grid must let go of them first.
    DBGrid1->SetDataSource(nullptr);
    DataSource1->SetDataSet(nullptr);
}

// Builds the LIKE pattern from the trimmed, upper-case text. For "abc" the modes give %ABC% for
// content, ABC% for a beginning and %ABC for an ending; an empty text gives only wildcards.
QString TF_PesquisaGlobal::ValorWordSearch() const
{
    // The caller's statement compares with LIKE: a backslash matches itself.
    const QString texto = PadraoLike(Word_Search->text().trimmed().toUpper());
    if (RadioIniciado->isChecked())
        return texto + QLatin1Char('%');
    if (RadioFinalizado->isChecked())
        return QLatin1Char('%') + texto;
    return QLatin1Char('%') + texto + QLatin1Char('%');
}

void TF_PesquisaGlobal::defineParametro()
{
    // A statement without a WordSearch parameter is accepted and runs as it is.
    if (TParam *param = Query->Params.FindParam(QStringLiteral("WordSearch")))
        param->SetAsString(ValorWordSearch());
}

QVariant TF_PesquisaGlobal::Open()
{
    // Closes the query on every return and on an exception; the row's values are copied to Results
    // before that happens.
    struct FechaAoSair
    {
        TQuery &query;
        ~FechaAoSair() { query.Close(); }
    } fechaAoSair{*Query};

    Results.clear();
    DBGrid1->ClearColumns();
    // Cancel, a query that is not open and an empty result all give an invalid QVariant, with
    // Results left empty.
    if (ShowModal() != mrOk || !Query->Active() || Query->IsEmpty())
        return QVariant();
    for (int i = 0; i < Query->FieldCount(); ++i)
        Results << Query->Fields(i).Value();
    return GetResults(ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // The index counts from 1: index 1 reads Results.at(0). Zero, a negative index or one past the
    // last field gives an invalid QVariant.
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    // Cleared before defineParametro, so the first list is not narrowed by the word of an earlier
    // search.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch)
        Word_Search->setFocus();
    Guarded([this] {
        Query->Close();
        defineParametro();
        Query->Open();
    });
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    // The return key and the button reach this handler even when word search is off, so it is
    // checked here as well.
    if (!WordSearch)
        return;
    // A NUL character is refused before the wait cursor is set and before the query closes, so the
    // current list stays on screen.
    if (Word_Search->text().contains(QChar(0))) {
        MessageDlg(EValorInvalidoCampo(tr("Pesquisa"), EValorInvalidoCampo::Motivo::Nulo).Message(),
                   TMsgDlgType::mtWarning, mbOK);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor also when Open throws.
    struct Restaura { ~Restaura() { QApplication::restoreOverrideCursor(); } } restaura;
    Query->Close();
    defineParametro();
    Query->Open();
}

// Replaces the statement's ORDER BY with one on campo, keeping the WHERE text. In "select * from t
// where a=1 order by b" WHERE starts at 16 and ORDER BY at 26, so the head is the first 16
// characters and the filter the next 10.
QString TF_PesquisaGlobal::OrdenaPor(const QString &sql, const QString &campo)
{
    const int onde = int(sql.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive));
    const int ordem = int(sql.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive));
    int corte = int(sql.size());
    if (onde >= 0)
        corte = onde;
    if (ordem >= 0 && ordem < corte)
        corte = ordem;
    QString novo = sql.left(corte);
    if (onde >= 0 && onde == corte) {
        const int fimFiltro = ordem > onde ? ordem : int(sql.size());
        novo += sql.mid(onde, fimFiltro - onde);
    }
    const QString ascendente = QStringLiteral(" order by ") + IdentificadorSQL(campo) + QStringLiteral(" ASC /* ORDER ASC */");
    // The marker comment makes the direction switch: a first click on a column gives ASC, a second
    // finds that exact text and gives DESC, and a third gives ASC again.
    if (sql.contains(ascendente))
        return novo.trimmed() + QStringLiteral(" order by ") + IdentificadorSQL(campo)
            + QStringLiteral(" DESC /* ORDER DESC */");
    return novo.trimmed() + ascendente;
}

void TF_PesquisaGlobal::DBGrid1TitleClick(TGridColumn &column)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restaura { ~Restaura() { QApplication::restoreOverrideCursor(); } } restaura;
    const QStringList anterior = Query->SQL.Lines();
    TParams parametros;
    // The values are copied before the SQL changes, then matched by name to the parameters of the
    // new statement.
    parametros.Assign(Query->Params);
    Query->Close();
    Query->SQL.SetText(OrdenaPor(Query->SQL.Text(), column.FieldName()));
    for (TParam &param : parametros) {
        if (TParam *novo = Query->Params.FindParam(param.Name()))
            *novo = param;
    }
    const bool reaberto = TrySavepointed(Query->Database(), [this] { Query->Open(); });
    if (reaberto)
        return;
    // The wait cursor is lifted for the message and set again afterwards, so that restaura still
    // has one to remove.
    QApplication::restoreOverrideCursor();
    MessageDlg(tr("Erro no filtro!"), TMsgDlgType::mtError, mbOK);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Query->Close();
    // Puts back the former lines and all their parameter values, so the list returns in its
    // previous order before Abort leaves the handler.
    Query->SQL.SetLines(anterior);
    Query->Params.Assign(parametros);
    Query->Open();
    Abort();
}

void TF_PesquisaGlobal::B_OKClick()
{
    // Accepts even when the list is empty; Open checks for a row afterwards.
    SetModalResult(mrOk);
}

void TF_PesquisaGlobal::B_CancelaClick()
{
    SetModalResult(mrCancel);
}

void TF_PesquisaGlobal::DBGrid1DblClick()
{
    B_OKClick();
}
