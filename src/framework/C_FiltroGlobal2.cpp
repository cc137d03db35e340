/*
 * Lets the user edit filter criteria for a list query and rewrites that query's SQL from them.
 * Filtro loads the query's fields and parameter values, sets m_tabela and shows the dialog; OK
 * then runs aplicaFiltro while the dialog is still open. The grid and the row of editors share
 * DS_Criterio, so they work on the same row of Q_Criterio. The new statement is tried on QryTeste
 * before the list is touched, and the old statement is put back if the list itself fails to open.
 * The member OK becomes true only after the list has reopened.
 */
#include "framework/C_FiltroGlobal2.h"
#include "framework/core/FiltroCriterios.h"
#include "framework/core/SecoesSQL.h"
#include "framework/core/ValorCampo.h"
#include "platform/core/TDatabase.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlDriver>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Reads a field trimmed and in upper case, so operator tests ignore padding and case: " entre "
// compares equal to "ENTRE".
QString texto(TDataSet &set, const char *campo)
{
    return set.FieldByName(QLatin1String(campo)).AsString().trimmed().toUpper();
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *owner)
    : TForm(owner), ToolBar(*this), DS_Criterio(new TDataSource(this)), m_dsCampos(new TDataSource(this))
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    SetCaption(tr("Filtro"));
    KeyPreview = true;
    DS_Criterio->setObjectName(QStringLiteral("DS_Criterio"));
    DS_Criterio->SetDataSet(&Q_Criterio);
    // An in-memory list of the query's fields feeds DBComboBox1: CAMPO is the name stored in the
    // criterion, NOME the text the user sees.
    m_campos.FieldDefsAdd(QStringLiteral("CAMPO"), TFieldType::ftString, 30);
    m_campos.FieldDefsAdd(QStringLiteral("NOME"), TFieldType::ftString, 60);
    m_campos.Open();
    m_dsCampos->SetDataSet(&m_campos);
    Q_Criterio.Open();
    // Hooked after Open, so that opening cannot reach aplicaSomenteLeitura while DBEdit1 and
    // DBEdit2 do not exist yet.
    Q_Criterio.AfterInsert = [this](TDataSet &) { Q_CriterioAfterInsert(); };
    Q_Criterio.AfterScroll = [this](TDataSet &) { aplicaSomenteLeitura(); };

    B_OK1 = ToolBar.AddButton(QStringLiteral("B_OK1"), tr("&OK"), QString());
    B_Cancela1 = ToolBar.AddButton(QStringLiteral("B_Cancela1"), tr("&Cancela"), QString());
    connect(B_OK1, &QToolButton::clicked, this, Guard([this] { B_OK1Click(); }));
    connect(B_Cancela1, &QToolButton::clicked, this, Guard([this] { B_Cancela1Click(); }));

    auto *coluna = new QVBoxLayout(Client());
    auto *titulos = new QHBoxLayout;
    auto titulo = [this, titulos](const QString &name, const QString &caption, int stretch) {
        auto *label = new QLabel(caption, Client());
        label->setObjectName(name);
        titulos->addWidget(label, stretch);
        return label;
    };
    Label1 = titulo(QStringLiteral("Label1"), tr("Critério de Seleção"), 1);
    Label2 = titulo(QStringLiteral("Label2"), tr("Campo"), 2);
    Label3 = titulo(QStringLiteral("Label3"), tr("Operador"), 2);
    Label4 = titulo(QStringLiteral("Label4"), tr("Valor"), 4);
    coluna->addLayout(titulos);

    auto *linha = new QHBoxLayout;
    DBComboBox3 = new TDBComboBox(Client());
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->addItems(ConectoresFiltro());
    DBComboBox3->SetDataSource(DS_Criterio);
    DBComboBox3->SetDataField(QStringLiteral("CONECTOR"));
    DBComboBox1 = new TDBLookupComboBox(Client());
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->SetDataSource(DS_Criterio);
    DBComboBox1->SetDataField(QStringLiteral("CAMPO"));
    DBComboBox1->SetListSource(m_dsCampos, QStringLiteral("CAMPO"), QStringLiteral("NOME"));
    DBComboBox2 = new TDBComboBox(Client());
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox2->addItems(OperadoresFiltro());
    DBComboBox2->SetDataSource(DS_Criterio);
    DBComboBox2->SetDataField(QStringLiteral("OPERADOR"));
    // Qt emits activated only when the user picks an entry, so moving to another row does not run
    // DBComboBox2Change and clear that row's values.
    connect(DBComboBox2, qOverload<int>(&QComboBox::activated), this, Guard([this] { DBComboBox2Change(); }));
    DBEdit1 = new TDBEdit(Client());
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->SetDataSource(DS_Criterio);
    DBEdit1->SetDataField(QStringLiteral("VALOR1"));
    DBEdit1->setMaxLength(40);
    // Despite its name the handler runs when the edit gains focus, by keyboard or mouse, which
    // refreshes the lock before typing starts.
    DBEdit1->OnEnter = [this](QWidget &) { DBEdit1Click(); };
    DBEdit2 = new TDBEdit(Client());
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->SetDataSource(DS_Criterio);
    DBEdit2->SetDataField(QStringLiteral("VALOR2"));
    DBEdit2->setMaxLength(40);
    DBEdit2->OnEnter = [this](QWidget &) { DBEdit2Click(); };
    linha->addWidget(DBComboBox3, 1);
    linha->addWidget(DBComboBox1, 2);
    linha->addWidget(DBComboBox2, 2);
    linha->addWidget(DBEdit1, 2);
    linha->addWidget(DBEdit2, 2);

    DBCtrlGrid1 = new TDBGrid(Client());
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->AddColumn(QStringLiteral("CONECTOR"), tr("Critério de Seleção"), 60);
    DBCtrlGrid1->AddColumn(QStringLiteral("CAMPO"), tr("Campo"), 150);
    DBCtrlGrid1->AddColumn(QStringLiteral("OPERADOR"), tr("Operador"), 100);
    DBCtrlGrid1->AddColumn(QStringLiteral("VALOR1"), tr("Valor"), 120);
    DBCtrlGrid1->AddColumn(QStringLiteral("VALOR2"), QStringLiteral(" "), 120);
    DBCtrlGrid1->SetDataSource(DS_Criterio);
    // The grid only displays and selects criteria; changes go through the editors placed below it.
    DBCtrlGrid1->SetReadOnly(true);
    coluna->addWidget(DBCtrlGrid1, 1);
    coluna->addLayout(linha);

    DBNavigator1 = new QWidget(Client());
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto *botoes = new QHBoxLayout(DBNavigator1);
    botoes->setContentsMargins(0, 0, 0, 0);
    // Each navigator action runs under Guard, like the toolbar buttons. The action is moved into
    // the connection, so the button owns its own copy.
    auto navega = [this, botoes](const QString &name, const QString &caption, std::function<void()> acao) {
        auto *b = new QToolButton(DBNavigator1);
        b->setObjectName(name);
        b->setText(caption);
        b->setAutoRaise(true);
        botoes->addWidget(b);
        connect(b, &QToolButton::clicked, this, Guard(std::move(acao)));
    };
    navega(QStringLiteral("nbFirst"), QStringLiteral("|<"), [this] { Q_Criterio.First(); });
    navega(QStringLiteral("nbPrior"), QStringLiteral("<"), [this] { Q_Criterio.Prior(); });
    navega(QStringLiteral("nbNext"), QStringLiteral(">"), [this] { Q_Criterio.Next(); });
    navega(QStringLiteral("nbLast"), QStringLiteral(">|"), [this] { Q_Criterio.Last(); });
    navega(QStringLiteral("nbInsert"), QStringLiteral("+"), [this] { Q_Criterio.Append(); });
    // On a row still being inserted, "-" cancels the insert, since there is no stored row to
    // delete. On a stored row it deletes, and on an empty set that is not being edited it does
    // nothing.
    navega(QStringLiteral("nbDelete"), QStringLiteral("-"), [this] {
        if (!Q_Criterio.IsEmpty() || Q_Criterio.Editing())
            Q_Criterio.Editing() && Q_Criterio.State() == TDataSetState::dsInsert ? Q_Criterio.Cancel()
                                                                                  : Q_Criterio.Delete();
    });
    navega(QStringLiteral("nbPost"), QStringLiteral("\u2713"), [this] { Q_Criterio.Post(); });
    navega(QStringLiteral("nbCancel"), QStringLiteral("x"), [this] { Q_Criterio.Cancel(); });
    botoes->addStretch(1);
    coluna->addWidget(DBNavigator1);
    resize(640, 300);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    // Q_Criterio and m_campos are members and die before the base class deletes the child data
    // sources, so both links are cut while the datasets still exist.
    DS_Criterio->SetDataSet(nullptr);
    m_dsCampos->SetDataSet(nullptr);
}

void TF_FiltroGlobal2::FormKeyPress(QChar &key)
{
    MoveOnEnter(key, false);
}

void TF_FiltroGlobal2::B_OK1Click()
{
    // The order matters: dropping the focus writes the pending edit to its field, CheckBrowseMode
    // then settles the row, and only after that does aplicaFiltro read the criteria.
    SetActiveControl(nullptr);
    Q_Criterio.CheckBrowseMode();
    // A refused filter returns without a modal result, which keeps the dialog open. With m_tabela
    // null, outside Filtro, OK only closes the dialog.
    if (m_tabela && !aplicaFiltro())
        return;
    SetModalResult(mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click()
{
    Q_Criterio.Cancel();
    SetModalResult(mrCancel);
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert()
{
    Q_Criterio.FieldByName(QStringLiteral("CONECTOR")).SetAsString(QStringLiteral("E"));
    Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).SetAsString(QStringLiteral("IGUAL"));
    // The connector and operator are always preset, but the field only when it is still empty, so
    // a value already in CAMPO survives.
    TField &campo = Q_Criterio.FieldByName(QStringLiteral("CAMPO"));
    if (campo.AsString().isEmpty())
        campo.SetAsString(CampoDefault);
    aplicaSomenteLeitura();
}

// Locks the value editors by the current row's operator: NULO locks both, ENTRE opens both, and
// another one such as IGUAL opens only the first. With no current row the operator counts as
// empty, which leaves DBEdit1 open and DBEdit2 locked.
void TF_FiltroGlobal2::aplicaSomenteLeitura()
{
    const QString operador = Q_Criterio.Active() && (Q_Criterio.RecNo() >= 0 || Q_Criterio.Editing())
                                 ? texto(Q_Criterio, "OPERADOR")
                                 : QString();
    DBEdit1->SetReadOnly(operador == QLatin1String("NULO"));
    DBEdit2->SetReadOnly(operador != QLatin1String("ENTRE"));
}

void TF_FiltroGlobal2::DBEdit1Click()
{
    aplicaSomenteLeitura();
}

void TF_FiltroGlobal2::DBEdit2Click()
{
    aplicaSomenteLeitura();
}

void TF_FiltroGlobal2::DBComboBox2Change()
{
    if (!Q_Criterio.Active())
        return;
    // The row must be in edit state before its fields can be written.
    if (!Q_Criterio.Editing())
        Q_Criterio.Edit();
    // Taken from the combo and written to the field here, because aplicaSomenteLeitura reads the
    // field and must see the new choice.
    const QString operador = DBComboBox2->currentText().trimmed().toUpper();
    Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).SetAsString(operador);
    if (operador == QLatin1String("NULO"))
        Q_Criterio.FieldByName(QStringLiteral("VALOR1")).Clear();
    // Values the new operator does not use are dropped. Going from ENTRE with 10 and 20 to IGUAL
    // keeps 10 and clears 20; going to NULO clears both.
    if (operador != QLatin1String("ENTRE"))
        Q_Criterio.FieldByName(QStringLiteral("VALOR2")).Clear();
    aplicaSomenteLeitura();
}

void TF_FiltroGlobal2::Filtro(TQuery &MTable)
{
    // The field list is rebuilt on each call, since MTable may be a different query; ReloadList
    // then makes the combo show the new names. Rows already in Q_Criterio are kept and start at
    // the first one.
    m_campos.EmptyDataSet();
    for (int i = 0; i < MTable.FieldCount(); ++i)
        m_campos.AppendRecord({MTable.Fields(i).FieldName(), MTable.Fields(i).DisplayName()});
    DBComboBox1->ReloadList();
    CampoDefault = MTable.FieldCount() > 0 ? MTable.Fields(0).FieldName() : QString();
    // Saved before any SQL change: aplicaFiltro gives these values back to the rewritten
    // statement, and to the old one when it has to restore it.
    ParametersValues.Assign(MTable.Params);
    OK = false;
    if (!Q_Criterio.IsEmpty())
        Q_Criterio.First();
    aplicaSomenteLeitura();
    // OK applies the criteria while the dialog shows, so a refused one
    // leaves it open with what the user typed.
    m_tabela = &MTable;
    // Resets m_tabela on every way out, including an exception from ShowModal, so no pointer to
    // the caller's query stays behind.
    struct Esquece
    {
        TQuery *&tabela;
        ~Esquece() { tabela = nullptr; }
    } esquece{m_tabela};
    ShowModal();
}

bool TF_FiltroGlobal2::aplicaFiltro()
{
    TQuery &MTable = *m_tabela;
    // The untouched lines are kept apart from base, because the restore below needs the statement
    // exactly as it was.
    const QStringList linhas = MTable.SQL.Lines();
    QStringList base = linhas;
    // The ORDER section is set aside to go back last, since SQL wants it after WHERE. The filter
    // section is cut without being kept, because filtro.Secao supplies the new one.
    const QStringList ordem = CortaSecaoOrdem(base);
    CortaSecaoFiltro(base);
    // After the statement's own WHERE the criteria join it with AND.
    const bool juntaAoWhere = TemWhereProprio(base);
    // AND binds tighter than OR in SQL: joining AND C = 3 to A = 1 OR B = 2 would otherwise read
    // as A = 1 OR (B = 2 AND C = 3).
    if (juntaAoWhere)
        ProtegeWhereProprio(base);

    // MontaFiltro is told the names in use because defineParametros matches by name: a criterion
    // value under a saved name would replace the saved value.
    QStringList existentes;
    for (const TParam &p : ParametersValues)
        existentes << p.Name();
    QSqlDriver *driver = MTable.Database().Connection().driver();
    // Field names are quoted by the connection's own driver, with IdentificadorSQL as the fallback
    // when there is none.
    const TIdentificadorSQL identificador = [driver](const QString &nome) {
        return driver ? driver->escapeIdentifier(nome, QSqlDriver::FieldName) : IdentificadorSQL(nome);
    };
    TFiltroSQL filtro;
    try {
        // Nothing in MTable has changed yet, so a criterion refused here needs only its message
        // and a false result.
        filtro = MontaFiltro(LeCriterios(Q_Criterio), MTable, existentes, identificador);
    } catch (const EDataInvalidaFiltro &e) {
        MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
        return false;
    } catch (const ECriterioFiltro &e) {
        MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
        return false;
    } catch (const EValorInvalidoCampo &e) {
        MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
        return false;
    }

    // Call this after the SQL is set, since it looks the names up in the statement's current
    // Params. A name the statement lacks is skipped, and criterion values are written after the
    // saved ones.
    auto defineParametros = [&](TQuery &q) {
        for (const TParam &salvo : ParametersValues) {
            if (TParam *p = q.Params.FindParam(salvo.Name()))
                *p = salvo;
        }
        for (const TParam &valor : filtro.Valores) {
            if (TParam *p = q.Params.FindParam(valor.Name()))
                *p = valor;
        }
    };
    const QStringList novas = base + filtro.Secao(juntaAoWhere) + ordem;

    // The new statement itself, one row at most: the criteria are evaluated
    // on the rows the server meets, under a savepoint inside a transaction.
    QryTeste.Close();
    QryTeste.DatabaseName = MTable.DatabaseName;
    QryTeste.SQL.SetLines(QStringList{QStringLiteral("SELECT * FROM (")} + novas + QStringList{QStringLiteral(") TESTE LIMIT 1")});
    defineParametros(QryTeste);
    const bool testou = TrySavepointed(QryTeste.Database(), [this] {
        QryTeste.Open();
        QryTeste.Close();
    });
    // Closes the query also when Open failed and the Close inside the lambda was not reached.
    QryTeste.Close();
    if (!testou) {
        MessageDlg(ECriterioFiltro().Message(), TMsgDlgType::mtError, mbOK);
        return false;
    }

    // From here on the list itself changes: it is closed, given the tested lines and its values,
    // and opened under a savepoint, so a failed statement does not spoil the surrounding
    // transaction for the restore.
    MTable.Close();
    MTable.SQL.SetLines(novas);
    defineParametros(MTable);
    const bool abriu = TrySavepointed(MTable.Database(), [&MTable] { MTable.Open(); });
    if (!abriu) {
        // The list as it was: its statement, its values and its rows.
        MTable.Close();
        MTable.SQL.SetLines(linhas);
        for (const TParam &salvo : ParametersValues) {
            if (TParam *p = MTable.Params.FindParam(salvo.Name()))
                *p = salvo;
        }
        MTable.Open();
        MessageDlg(ECriterioFiltro().Message(), TMsgDlgType::mtError, mbOK);
        return false;
    }
    OK = true;
    return true;
}
