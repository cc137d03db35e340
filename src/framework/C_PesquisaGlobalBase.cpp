/*
 * Runs a modal lookup over a wrapped SELECT and returns one field of the chosen row. abre loads
 * the statement and its values, opens it, prepares the search panel and waits in ShowModal; the
 * buttons, a double click or a single hit end that wait through the modal result. Meanwhile
 * Pesquisa and the title click edit the lines of the same Query and reopen it, so filter and order
 * build on each other until the next abre replaces the statement. The m_geracao switches decide
 * where the generations differ.
 */
#include "framework/C_PesquisaGlobalBase.h"
#include "framework/C_Menus.h"
#include "framework/core/SecoesSQL.h"
#include "framework/core/ValorCampo.h"
#include "platform/DBGrids.h"
#include "platform/DialogService.h"
#include "platform/TitulosColunas.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The hourglass of a search or sort, put back also when it fails.
struct Ampulheta
{
    // Tied to the object's lifetime, so each override is matched by one restore on an early return
    // or an exception too.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

// A toolbar shows or hides its buttons through their actions.
void mostraBotao(QToolButton *botao, bool visivel)
{
    if (auto *barra = qobject_cast<QToolBar *>(botao->parentWidget())) {
        for (QAction *acao : barra->actions()) {
            if (barra->widgetForAction(acao) == botao)
                acao->setVisible(visivel);
        }
    }
    // Also set on the button itself, which is what counts when its parent is not a toolbar.
    botao->setVisible(visivel);
}

// The operators written as words, shown in the clerk's language.
const char *const kOperadoresEscritos[] = {
    QT_TRANSLATE_NOOP("TPesquisaGlobalBase", "Contendo"),
    QT_TRANSLATE_NOOP("TPesquisaGlobalBase", "Iniciado"),
    QT_TRANSLATE_NOOP("TPesquisaGlobalBase", "Finalizado"),
};

} // namespace

// Builds the controls without captions and leaves the texts to retranslate at the end, so start
// and language change share one path. The query is created here but stays closed until abre gives
// it a statement.
TPesquisaGlobalBase::TPesquisaGlobalBase(const QString &nome, Geracao geracao, QWidget *parent)
    : TForm(parent), Query(std::make_unique<TQuery>()), DataSource1(std::make_unique<TDataSource>()),
      m_geracao(std::move(geracao))
{
    setObjectName(nome);
    resize(540, 438);

    TToolBarStrip toolBar(*this);
    B_OK = toolBar.AddButton(QStringLiteral("B_OK"), {}, {});
    B_Cancela = toolBar.AddButton(QStringLiteral("B_Cancela"), {}, {});
    m_botaoPesquisa = toolBar.AddButton(m_geracao.botaoPesquisa, {}, {});
    B_Tabela = toolBar.AddButton(QStringLiteral("B_Tabela"), {}, {});
    mostraBotao(B_Tabela, false);

    Panel1 = new QFrame(Client());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QGridLayout(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The item's data holds the operator as the SQL code knows it and the visible text is filled
    // in by retranslate, so changing the language never changes the operator chosen.
    for (const QString &operador : m_geracao.operadores)
        ComboBox2->addItem(QString(), operador);
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    panelLayout->addWidget(Word_Search, 0, 0, 1, 3);
    panelLayout->addWidget(ComboBox1, 1, 0);
    panelLayout->addWidget(ComboBox2, 1, 1);
    auto *radios = new QHBoxLayout;
    radios->addWidget(RadioMaiuscula);
    radios->addWidget(RadioMinuscula);
    radios->addWidget(RadioIdentico);
    panelLayout->addLayout(radios, 1, 2);

    DBGrid1 = new TDBGrid(Client());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DataSource1->SetDataSet(Query.get());
    DBGrid1->SetDataSource(DataSource1.get());

    auto *layout = new QVBoxLayout(Client());
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = AttachContextMenu(*this, QStringLiteral("PopupMenu1"));
    // Menu item and Enter test the text themselves, because disabling the search button does not
    // stop these two ways into Pesquisa.
    Localizar1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Localizar1"), {}, {},
                             [this] { if (!m_geracao.pesquisaExigeTexto || !Word_Search->text().isEmpty()) Pesquisa(); });
    OK1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("OK1"), {}, {}, [this] { B_OKClick(); });
    Cancela1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Cancela1"), {}, {}, [this] { B_CancelaClick(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint &at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    PopupMenu2 = new QMenu(Word_Search);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar2 = PopupMenu2->addAction(QString());
    Localizar2->setObjectName(QStringLiteral("Localizar2"));
    connect(Localizar2, &QAction::triggered, this, Guard([this] { Localizar2Click(); }));
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, PopupMenu2,
            [this](const QPoint &at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });

    connect(B_OK, &QToolButton::clicked, this, Guard([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, Guard([this] { B_CancelaClick(); }));
    connect(Word_Search, &QLineEdit::textChanged, this, Guard([this] { Word_SearchChange(); }));
    connect(Word_Search, &QLineEdit::returnPressed, this, Guard([this] {
        if (!m_geracao.pesquisaExigeTexto || !Word_Search->text().isEmpty())
            Pesquisa();
    }));
    DBGrid1->OnTitleClick = [this](TGridColumn &column) { DBGrid1TitleClick(column); };
    DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
    // Gives the search button its first state: the field is still empty, so a generation that
    // requires text starts with it disabled. Being called from the constructor, it runs this
    // class's version and not an override.
    Word_SearchChange();
    retranslate();
}

void TPesquisaGlobalBase::retranslate()
{
    // The generation's texts are filed under its own class name, so tr(), which looks in this
    // class's context, would not find them. An empty text, such as the hint of TF_PesquisaGlobal2,
    // stays empty without a lookup.
    const auto daGeracao = [this](const char *texto) {
        return *texto ? QCoreApplication::translate(m_geracao.contexto, texto) : QString();
    };
    SetCaption(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    m_botaoPesquisa->setText(daGeracao(m_geracao.legendaPesquisa));
    m_botaoPesquisa->setToolTip(daGeracao(m_geracao.dicaPesquisa));
    B_Tabela->setText(tr("&Tabela"));
    for (int i = 0; i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(
            i, NaLinguaDaSessao(ComboBox2->itemData(i).toString(), kOperadoresEscritos, "TPesquisaGlobalBase"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Localizar1->setText(daGeracao(m_geracao.itemPesquisaForm));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar2->setText(daGeracao(m_geracao.itemPesquisaEdit));
}

void TPesquisaGlobalBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TForm::changeEvent(event);
}

QString TPesquisaGlobalBase::OperadorEscolhido() const
{
    // With nothing selected the data is invalid and the result an empty string, which Pesquisa
    // takes as a request for no filter.
    return ComboBox2->currentData().toString();
}

TPesquisaGlobalBase::~TPesquisaGlobalBase()
{
    // The grid is a child widget and goes only with the base class, after the members DataSource1
    // and Query are gone. Unlinking first keeps it from holding a pointer to a destroyed source.
    DBGrid1->SetDataSource(nullptr);
    DataSource1->SetDataSet(nullptr);
}

QString TPesquisaGlobalBase::Predicado(const QString &operador, const QString &valor) const
{
    return PesquisaSQL::Predicado(operador, valor);
}

QVariant TPesquisaGlobalBase::abre(const QStringList &sql, int resultField, int defaultField, int defaultOperator,
                                   pgStyle style, const QVariantMap &binds)
{
    // Closes the query on every way out, be it a choice, a cancel or an exception from Open, so
    // the long-lived dialog holds no open rows between calls.
    struct FechaAoSair
    {
        TQuery &query;
        ~FechaAoSair() { query.Close(); }
    } fechaAoSair{*Query};

    // The same instance serves many statements, so the rows and grid columns of the last call go
    // before the new SQL is set.
    Query->Close();
    DBGrid1->ClearColumns();
    Query->SQL.SetLines(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it) {
        // Keys are accepted with or without the colon: ":ID" and "ID" both reach the parameter ID.
        // The lookup needs the new statement, so this loop has to follow SetLines.
        QString nome = it.key();
        if (nome.startsWith(QLatin1Char(':')))
            nome.remove(0, 1);
        Query->ParamByName(nome).SetValue(it.value());
    }
    // Opened before the panel is filled, because the list of searchable columns comes from the
    // fields of the open query.
    Query->Open();
    ocultaRowId();

    const bool pesquisa = style == pgWordSearch;
    mostraBotao(m_botaoPesquisa, pesquisa);
    Panel1->setVisible(pesquisa);
    Localizar1->setEnabled(pesquisa);
    if (pesquisa) {
        ComboBox1->clear();
        ComboBox1->addItems(Query->FieldNames());
        // From 1-based to 0-based: 3 selects index 2. A value of 0 gives -1, which leaves no
        // column selected, and a search then runs without a filter.
        ComboBox1->setCurrentIndex(defaultField - 1);
        if (m_geracao.ocultaRowId) {
            // The preselection is made first, so DefaultField counts the
            // row identifier as the statement has it.
            for (int i = ComboBox1->count() - 1; i >= 0; --i) {
                // Counting down keeps the indexes still to be visited valid after a removal. The
                // selection stays with its item: if the row identifier is first and DefaultField
                // is 2, index 1 becomes index 0 but is the same column.
                if (PesquisaSQL::EhRowId(ComboBox1->itemText(i)))
                    ComboBox1->removeItem(i);
            }
        }
        ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
    // FormShow reads this to place the focus, so it has to be set before ShowModal.
    m_focoPesquisa = pesquisa;

    // OK is not enough by itself: after a search that found nothing there is no row to read, and
    // the caller gets Null as on a cancel.
    if (ShowModal() != mrOk || !Query->Active() || Query->IsEmpty())
        return QVariant();
    // Counts the fields of the query, not the visible columns, so a hidden row identifier still
    // takes up a number and can itself be the result.
    const int campo = resultField - 1;
    if (campo < 0 || campo >= Query->FieldCount())
        return QVariant();
    // The value is taken before fechaAoSair closes the query, as locals are destroyed only after
    // the return value is built.
    return Query->Fields(campo).Value();
}

void TPesquisaGlobalBase::FormShow()
{
    // The text of an earlier call is still in the field, since abre does not clear it; selecting
    // it all lets the user type over it.
    if (m_focoPesquisa && Word_Search->isVisible() && Word_Search->isEnabled()) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

TCaixaPesquisa TPesquisaGlobalBase::caixa() const
{
    if (RadioMinuscula->isChecked())
        return TCaixaPesquisa::Minusculas;
    if (RadioIdentico->isChecked())
        return TCaixaPesquisa::Identico;
    return TCaixaPesquisa::Maiusculas;
}

void TPesquisaGlobalBase::Pesquisa()
{
    Ampulheta ampulheta;
    const QString coluna = ComboBox1->currentText();
    const QString operador = OperadorEscolhido();
    // A working copy: Query keeps its statement until the value has been accepted, so the early
    // return below leaves rows and filter untouched.
    QStringList sql = Query->SQL.Lines();
    QVariant valor;
    // Without a column or an operator there is nothing to compare, so the filter is emptied and
    // the search brings back the unfiltered rows.
    if (coluna.isEmpty() || operador.isEmpty()) {
        PesquisaSQL::DefineFiltro(sql, {});
    } else {
        // The field's type decides how the typed text is converted and compared; a column the
        // query does not know is treated as text.
        const TField *campo = Query->FindField(coluna);
        const TFieldType tipo = campo ? campo->DataType() : TFieldType::ftString;
        try {
            valor = PesquisaSQL::ValorTipado(Word_Search->text(), caixa(), operador, tipo, coluna);
        } catch (const EValorInvalidoCampo &e) {
            // Nothing reaches the server; the dialog stays as it was.
            MessageDlg(e.Message(), TMsgDlgType::mtWarning, mbOK);
            if (Word_Search->isVisible())
                Word_Search->setFocus();
            return;
        }
        // Oracle joined an empty text as nothing, so an empty search with a
        // LIKE operator matched every row; coalesce keeps that.
        const QString parametro = QLatin1Char(':') + PesquisaSQL::kParametroPesquisa;
        const QString expressao = PesquisaSQL::EhOperadorLike(operador)
            ? QStringLiteral("coalesce(") + parametro + QStringLiteral(", '')")
            : parametro;
        PesquisaSQL::DefineFiltro(sql, QStringLiteral("WHERE ") + PesquisaSQL::ExpressaoColuna(coluna, caixa(), operador, tipo)
                                           + QLatin1Char(' ') + Predicado(operador, expressao));
    }
    // Statement and parameter values are saved together before either changes, because the
    // fallback below has to put back both.
    const QStringList anterior = Query->SQL.Lines();
    TParams valoresAnteriores;
    valoresAnteriores.Assign(Query->Params);
    Query->Close();
    Query->SQL.SetLines(sql);
    // The parameter is missing when the filter was emptied, hence the test. It is looked up after
    // SetLines because it belongs to the new statement.
    if (TParam *param = Query->Params.FindParam(PesquisaSQL::kParametroPesquisa)) {
        // Typed by this search's value: a number or date column compared as
        // itself, a text otherwise.
        param->SetDataType(FieldTypeOf(valor));
        param->SetValue(valor);
    }
    if (!TrySavepointed(Query->Database(), [this] { reabre(); })) {
        // The rows as they were, and a message of ours: the server's text
        // belongs to the error window's details, not to this dialog.
        Query->Close();
        Query->SQL.SetLines(anterior);
        // Values go back by name, and a saved parameter the restored statement does not have is
        // skipped.
        for (const TParam &p : valoresAnteriores) {
            if (TParam *param = Query->Params.FindParam(p.Name()))
                *param = p;
        }
        // Reopened before the message, so the earlier rows are back in the grid while the user
        // reads it.
        reabre();
        MessageDlg(tr("Não foi possível pesquisar com esse valor. Por favor, verifique!"), TMsgDlgType::mtError, mbOK);
        return;
    }

    const int linhas = Query->RecordCount();
    // Exactly one hit is accepted as if the user had pressed OK. No hit leaves the dialog open
    // with an empty grid, ready for another text.
    if (linhas == 1 && m_geracao.fechaComUmaLinha) {
        B_OKClick();
        return;
    }
    if (linhas > 0)
        Query->First();
}

void TPesquisaGlobalBase::DBGrid1TitleClick(TGridColumn &column)
{
    Ampulheta ampulheta;
    // Starts from the current lines, filter included, so sorting keeps the last search. A later
    // search in turn starts from the sorted statement.
    QStringList sql = Query->SQL.Lines();
    DefineOrdem(sql, QStringLiteral("ORDER BY ") + IdentificadorSQL(column.FieldName()));
    Query->SQL.SetLines(sql);
    reabre();
}

void TPesquisaGlobalBase::reabre()
{
    // The row identifier is hidden again after each reopening, so a column the grid has rebuilt
    // does not show it.
    Query->Close();
    Query->Open();
    ocultaRowId();
}

void TPesquisaGlobalBase::ocultaRowId()
{
    if (!m_geracao.ocultaRowId)
        return;
    // The column is only made invisible, not removed: its field stays in the query, where
    // ResultField can still address it.
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i) {
        TGridColumn *column = DBGrid1->Column(i);
        if (PesquisaSQL::EhRowId(column->FieldName()))
            column->SetVisible(false);
    }
}

void TPesquisaGlobalBase::B_OKClick()
{
    SetModalResult(mrOk);
}

void TPesquisaGlobalBase::B_CancelaClick()
{
    SetModalResult(mrCancel);
}

void TPesquisaGlobalBase::DBGrid1DblClick()
{
    B_OKClick();
}

void TPesquisaGlobalBase::Word_SearchChange()
{
    // Governs the button alone; a generation that allows an empty search keeps it enabled.
    if (m_geracao.pesquisaExigeTexto)
        m_botaoPesquisa->setEnabled(!Word_Search->text().isEmpty());
}

void TPesquisaGlobalBase::Localizar2Click()
{
    // Checked before the search so that an empty text also leaves the focus where it is; after a
    // real search it moves to the grid, ready for choosing a row.
    if (m_geracao.pesquisaExigeTexto && Word_Search->text().isEmpty())
        return;
    Pesquisa();
    DBGrid1->setFocus();
}
