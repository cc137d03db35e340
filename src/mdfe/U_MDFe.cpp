/*
 * Shows the list of fiscal manifests and starts the work done on them. The filter panel feeds
 * MainTableBeforeOpen, which binds its values each time relerLista reopens MainTable, and the grid
 * shows the rows that come back. New, change and delete go to the editor F_MDFeDetalhe with
 * m_emEdicao raised, while ticks in the SELECAO column are posted through the same table but only
 * mark rows. Each post first passes VerificaCabecalhoMDFe, where a refusal ends in Abort.
 * B_eDocClick hands the ticked keys to the console and rereads the list afterwards. FormCreate has
 * to run before FormShow, because the first reading needs the company and issuer it sets.
 */
#include "mdfe/U_MDFe.h"

#include "framework/core/U_RotinasBD.h"
#include "framework/core/U_RotinasTexto.h"
#include "mdfe/U_MDFeDetalhe.h"
#include "mdfe/core/ConsoleMDFe.h"
#include "mdfe/core/ListaMDFe.h"
#include "mdfe/core/StringToColor.h"
#include "platform/DBCtrls.h"
#include "platform/Main_StyleRepository.h"
#include "platform/NumEdit.h"
#include "platform/TDataSetModel.h"
#include "platform/TitulosColunas.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

// Set in FormCreate and cleared by the destructor, so it is null outside that span and users have
// to allow for that.
TF_MDFe *F_MDFe = nullptr;

namespace {

constexpr int TeclaF3 = 114;  // VK_F3
// Key of the list of manifests that B_eDocClick clears and then fills. Clearing and filling have
// to use the same number, or keys of an earlier hand-over would stay in it.
constexpr int ChaveSelecao = 16;

// No filter chosen.
QString todos()
{
    return QCoreApplication::translate("TF_MDFe", "<Todos>");
}

// The database names the situations of the filter in Portuguese; the list
// shows them in the clerk's language.
const char *const kSituacoesFiltro[] = {
    QT_TRANSLATE_NOOP("TF_MDFe", "Abertos"),
    QT_TRANSLATE_NOOP("TF_MDFe", "Emitidos"),
    QT_TRANSLATE_NOOP("TF_MDFe", "Denegados"),
    QT_TRANSLATE_NOOP("TF_MDFe", "Cancelados"),
};

// Translates F3 alone and passes other Qt codes through unchanged. The result 114 stays
// unambiguous, since Qt reports letters by their upper-case code: the R key arrives as 82, not as
// 114.
int codigoTecla(const QKeyEvent &event)
{
    return event.key() == Qt::Key_F3 ? TeclaF3 : event.key();
}

TMsgDlgType tipoMensagem(TTipoAvisoMDFe tipo)
{
    switch (tipo) {
    case TTipoAvisoMDFe::Aviso:
        return TMsgDlgType::mtWarning;
    case TTipoAvisoMDFe::Erro:
        return TMsgDlgType::mtError;
    // Leaves the switch for the return below, which also serves a value outside the enumeration,
    // so the function has a result on each path.
    case TTipoAvisoMDFe::Informacao:
        break;
    }
    return TMsgDlgType::mtInformation;
}

// Builds a whole-number code edit that starts at 0. The exit handlers and the checks before a new
// or changed manifest read 0 as nothing chosen, so the starting value is part of the contract.
TNumEdit *novoNumEdit(QWidget *parent, const QString &nome)
{
    auto *edit = new TNumEdit(parent);
    edit->setObjectName(nome);
    edit->SetDecimals(0);
    edit->SetShowSeparator(false);
    edit->SetValue(0);
    return edit;
}

QToolButton *novoBotao(QWidget *parent, const QString &nome, const QString &texto = QStringLiteral("..."))
{
    auto *botao = new QToolButton(parent);
    botao->setObjectName(nome);
    botao->setText(texto);
    // A click on the button leaves the focus in the edit beside it, so the edit's exit handler
    // does not run just because its lookup was opened.
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

QLabel *novoRotulo(QWidget *parent, const QString &nome, const QString &texto = {})
{
    auto *rotulo = new QLabel(texto, parent);
    rotulo->setObjectName(nome);
    return rotulo;
}

// The box is ticked before any signal is connected, and setChecked does not emit clicked in any
// case. The first list therefore covers all five situations and the period without being read once
// per box.
QCheckBox *novaCaixa(QWidget *parent, const QString &nome)
{
    auto *caixa = new QCheckBox(parent);
    caixa->setObjectName(nome);
    caixa->setChecked(true);
    return caixa;
}

// Sets three palette roles because labels, check boxes and buttons do not all draw their text with
// the same one. WindowText must stay among them, since the reading overload below takes the colour
// from that role.
void corDaFonte(QWidget &w, const QColor &cor)
{
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::ButtonText, cor);
    p.setColor(QPalette::Text, cor);
    w.setPalette(p);
}

// Gives back what the setter above stored. CorSituacao relies on this pair: the colours of the
// situation boxes are the only store for the colours of the grid rows.
QColor corDaFonte(const QWidget &w)
{
    return w.palette().color(QPalette::WindowText);
}

// The columns the update statement writes; the insert adds the creation
// columns and the three that the console and the release own.
const QStringList &colunasGravadas()
{
    // Each name serves both as column and as parameter name, so a column added here enters the
    // insert and the update together. ID_MDFE stays out because the update uses it in its where
    // clause; sqlInsercao puts it in front by itself.
    static const QStringList colunas{
        QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ORIGEM"), QStringLiteral("MODELO_ID_DOCUMENTO"),
        QStringLiteral("MODELO_CODIGO_DOCUMENTO"), QStringLiteral("TIPO_AMBIENTE"), QStringLiteral("TIPO_EMITENTE"),
        QStringLiteral("SERIE"), QStringLiteral("NUMERO_MDFE"), QStringLiteral("DATA_EMISSAO"),
        QStringLiteral("DATA_SAIDA"), QStringLiteral("MODALIDADE_TRANSPORTE"), QStringLiteral("PROCESSO_EMISSAO"),
        QStringLiteral("PROCESSO_EMISSAO_VERSAO"), QStringLiteral("EMITENTE_ID_ENTIDADE"),
        QStringLiteral("UF_CARREGAMENTO_INICIAL"), QStringLiteral("UF_CARREGAMENTO_INICIAL_CODIGO"),
        QStringLiteral("UF_DESCARREGAMENTO_FINAL"), QStringLiteral("UF_DESCARREGAMENTO_FINAL_COD"),
        QStringLiteral("TOTAL_QUANTIDADE_CTE"), QStringLiteral("TOTAL_QUANTIDADE_CT"),
        QStringLiteral("TOTAL_QUANTIDADE_NFE"), QStringLiteral("TOTAL_QUANTIDADE_NF"),
        QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP"), QStringLiteral("TOTAL_UNIDADE_MEDIDA_CARGA"),
        QStringLiteral("TOTAL_PESO_BRUTO_CARGA"), QStringLiteral("INFORMACAO_FISCO"),
        QStringLiteral("INFORMACAO_COMPLEMENTAR"), QStringLiteral("VEICULO1_CODIGO"), QStringLiteral("VEICULO2_CODIGO"),
        QStringLiteral("VEICULO3_CODIGO"), QStringLiteral("VEICULO4_CODIGO"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
        QStringLiteral("CIOT"), QStringLiteral("TIPO_TRANSPORTADOR"), QStringLiteral("CNPJ_RESPONSAVEL_CIOT"),
        QStringLiteral("RNTRC"), QStringLiteral("CEP_INICIAL"), QStringLiteral("CEP_FINAL"), QStringLiteral("TIPO_CARGA"),
        QStringLiteral("SQ_PRODUTO_PREDOMINANTE"), QStringLiteral("PRODUTO_PREDOMINANTE"),
        QStringLiteral("ID_CLASSIFICACAO_FISCAL"), QStringLiteral("GTIN")};
    return colunas;
}

// Derives the column and the value list from one sequence, so they cannot fall out of step:
// ID_MDFE, CODIGO_EMPRESA gives the values :ID_MDFE, :CODIGO_EMPRESA. The columns appended after
// colunasGravadas are written at creation and left alone by the update.
QString sqlInsercao()
{
    QStringList colunas{QStringLiteral("ID_MDFE")};
    colunas << colunasGravadas() << QStringLiteral("SITUACAO_FECHAMENTO") << QStringLiteral("SITUACAO_MDFE")
            << QStringLiteral("FORMA_EMISSAO") << QStringLiteral("DATA_CRIACAO") << QStringLiteral("USUARIO_CRIACAO");
    QStringList valores;
    for (const QString &c : std::as_const(colunas))
        valores << QLatin1Char(':') + c;
    return QStringLiteral("insert into kaldo_fis.mdfe (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nvalues (")
         + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Turns each column into an assignment to the parameter of its own name, such as SERIE = :SERIE,
// and finds the row by its key.
QString sqlAlteracao()
{
    QStringList atribuicoes;
    for (const QString &c : colunasGravadas())
        atribuicoes << c + QStringLiteral(" = :") + c;
    return QStringLiteral("update kaldo_fis.mdfe set ") + atribuicoes.join(QStringLiteral(",\n       "))
         + QStringLiteral("\n where ID_MDFE = :ID_MDFE");
}

} // namespace

TF_MDFe::TF_MDFe(QWidget *owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_MDFe"));
    // Shown by itself, the window is freed when the user closes it; a modal
    // run is freed by its caller, which watches it through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);

    // The caption and the hint are empty here because retranslate supplies them, at the end of the
    // constructor and again on each change of language.
    B_eDoc = ToolBar.AddButton(QStringLiteral("B_eDoc"), QString(), QString());
    QFont negrito = B_eDoc->font();
    negrito.setBold(true);
    B_eDoc->setFont(negrito);
    corDaFonte(*B_eDoc, QColor(0, 0, 0x80));
    connect(B_eDoc, &QToolButton::clicked, this, Guard([this] { B_eDocClick(); }));
    SetButtonVisible(B_Filtro, false);
    SetButtonVisible(B_Print, false);
    // Their shortcuts go with the hidden buttons.
    B_Filtro->setEnabled(false);
    B_Print->setEnabled(false);
    Filtro1->setEnabled(false);
    Filtro1->setVisible(false);
    Imprime1->setVisible(false);

    // The order matters: montaFiltros creates the layout of Client() that montaGrade adds to, and
    // retranslate at the end touches widgets and columns made by both.
    montaFiltros();
    montaGrade();
    montaSql();
    // The filters' edits hold no more digits than their columns.
    for (TNumEdit *edit : {edtEmitente, edtMotorista, edtVeiculo})
        edit->SetPrecision(DigitosCodigoCadastro);
    edtMDFe->SetPrecision(DigitosNumeroMDFe);

    MainTable.BeforeOpen = [this](TDataSet &) { MainTableBeforeOpen(); };
    MainTable.AfterInsert = [this](TDataSet &) { MainTableAfterInsert(); };
    MainTable.BeforePost = [this](TDataSet &) { MainTableBeforePost(); };

    // The label is what the third sort column refers to: company 1 becomes "( 01) name", as
    // to_char puts a blank for the sign before the zero-padded code. Sorting the text thus sorts
    // two-digit codes by number. The row order also has to match the order of the combo box, whose
    // index is used as the record number.
    Q_Empresa.SQL.SetLines({QStringLiteral("select codigo_empresa, uf,"),
                            QStringLiteral("       '(' || to_char(codigo_empresa, '09') || ') ' || razao_social razao_social"),
                            QStringLiteral("  from kaldo_fis.empresa"),
                            QStringLiteral(" where kaldo.permissao_empresa(codigo_empresa) = 1"),
                            QStringLiteral(" order by 3")});
    // Gives the default issuer of a company. The inner join returns no row when the parameters
    // name no issuer, and leParametrosEmpresa then empties the filter.
    Q_Parametros.SQL.SetLines({QStringLiteral("select e.codigo_entidade, e.nome"),
                               QStringLiteral("  from kaldo_ven.parametros p"),
                               QStringLiteral("  join kaldo_ven.entidade e on e.id_entidade = p.emitente_id_entidade"),
                               QStringLiteral(" where p.codigo_empresa = :codigo_empresa")});
    retranslate();
}

TF_MDFe::~TF_MDFe()
{
    // Taking the window down moves the focus out of its edits; their exit
    // handlers must not run on a window that is going.
    for (TNumEdit *edit : {edtEmitente, edtMotorista, edtVeiculo, edtMDFe})
        edit->OnExit = nullptr;
    // FormDestroy may already have released the editor; m_destruido turns this second call into a
    // no-op.
    liberaEditor();
    // The pointer is cleared only if it still names this window, so a later window that has
    // registered itself in FormCreate keeps its entry.
    if (F_MDFe == this)
        F_MDFe = nullptr;
}

void TF_MDFe::montaFiltros()
{
    pnlPesquisa = new QFrame(Client());
    pnlPesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    auto *grade = new QGridLayout(pnlPesquisa);
    grade->setContentsMargins(4, 4, 4, 4);

    dblEmpresa = new TReadOnlyComboBox(pnlPesquisa);
    dblEmpresa->setObjectName(QStringLiteral("dblEmpresa"));
    // The activated signal comes only from a choice by the user. Filling the box and setting its
    // index in FormCreate do not raise it, which is why FormCreate calls leParametrosEmpresa
    // itself.
    connect(dblEmpresa, &QComboBox::activated, this, Guard([this] { dblEmpresaCloseUp(); }));

    edtEmitente = novoNumEdit(pnlPesquisa, QStringLiteral("edtEmitente"));
    b_emitente = novoBotao(pnlPesquisa, QStringLiteral("b_emitente"));
    lblEmitenteNome = novoRotulo(pnlPesquisa, QStringLiteral("lblEmitenteNome"));
    edtMotorista = novoNumEdit(pnlPesquisa, QStringLiteral("edtMotorista"));
    btnMotorista = novoBotao(pnlPesquisa, QStringLiteral("btnMotorista"));
    txtMotorista = novoRotulo(pnlPesquisa, QStringLiteral("txtMotorista"), todos());
    edtMDFe = novoNumEdit(pnlPesquisa, QStringLiteral("edtMDFe"));
    btnMDFe = novoBotao(pnlPesquisa, QStringLiteral("btnMDFe"));
    txtMDFe = novoRotulo(pnlPesquisa, QStringLiteral("txtMDFe"), todos());
    edtVeiculo = novoNumEdit(pnlPesquisa, QStringLiteral("edtVeiculo"));
    btnVeiculo = novoBotao(pnlPesquisa, QStringLiteral("btnVeiculo"));
    txtVeiculo = novoRotulo(pnlPesquisa, QStringLiteral("txtVeiculo"), todos());
    edtCTeEmbarcado = novoNumEdit(pnlPesquisa, QStringLiteral("edtCTeEmbarcado"));

    // The exit handlers check a typed code and show its description. The lookup buttons call the
    // same handlers after a choice, so both ways end in the same checks.
    edtEmitente->OnExit = [this](QWidget &) { edtEmitenteExit(); };
    edtMotorista->OnExit = [this](QWidget &) { edtMotoristaExit(); };
    edtVeiculo->OnExit = [this](QWidget &) { edtVeiculoExit(); };
    edtMDFe->OnExit = [this](QWidget &) { edtMDFeExit(); };
    connect(b_emitente, &QToolButton::clicked, this, Guard([this] { b_emitenteClick(); }));
    connect(btnMotorista, &QToolButton::clicked, this, Guard([this] { btnMotoristaClick(); }));
    connect(btnVeiculo, &QToolButton::clicked, this, Guard([this] { btnVeiculoClick(); }));
    connect(btnMDFe, &QToolButton::clicked, this, Guard([this] { btnMDFeClick(); }));

    ckbAbertos = novaCaixa(pnlPesquisa, QStringLiteral("ckbAbertos"));
    ckbEmitidos = novaCaixa(pnlPesquisa, QStringLiteral("ckbEmitidos"));
    ckbDenegados = novaCaixa(pnlPesquisa, QStringLiteral("ckbDenegados"));
    ckbCancelados = novaCaixa(pnlPesquisa, QStringLiteral("ckbCancelados"));
    ckbEncerrados = novaCaixa(pnlPesquisa, QStringLiteral("ckbEncerrados"));
    for (QCheckBox *caixa : {ckbAbertos, ckbEmitidos, ckbDenegados, ckbCancelados, ckbEncerrados})
        connect(caixa, &QCheckBox::clicked, this, Guard([this] { ckbSituacaoClick(); }));
    ckbPeriodo = novaCaixa(pnlPesquisa, QStringLiteral("ckbPeriodo"));
    connect(ckbPeriodo, &QCheckBox::clicked, this, Guard([this] { ckbPeriodoClick(); }));
    edtDataInicial = new TcxDateEdit(pnlPesquisa);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new TcxDateEdit(pnlPesquisa);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (TcxDateEdit *data : {edtDataInicial, edtDataFinal}) {
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        data->setCalendarPopup(true);
    }

    // Places one filter row: label in column 0, edit in 1, button in 2, description in 3. A null
    // button or description leaves its cell empty. The label gets only an object name here, and
    // retranslate uses that name to find it.
    auto linha = [&](int r, const QString &nomeRotulo, QWidget *edit, QWidget *botao, QWidget *descricao) {
        grade->addWidget(novoRotulo(pnlPesquisa, nomeRotulo), r, 0);
        grade->addWidget(edit, r, 1);
        if (botao)
            grade->addWidget(botao, r, 2);
        if (descricao)
            grade->addWidget(descricao, r, 3);
    };
    linha(0, QStringLiteral("lblEmpresa"), dblEmpresa, nullptr, nullptr);
    // The company box has neither button nor description, so it is placed again to span columns 1
    // to 3. Qt takes it out of the single cell it was given the line before.
    grade->addWidget(dblEmpresa, 0, 1, 1, 3);
    linha(1, QStringLiteral("lblEmitente"), edtEmitente, b_emitente, lblEmitenteNome);
    linha(2, QStringLiteral("lblMotorista"), edtMotorista, btnMotorista, txtMotorista);
    linha(3, QStringLiteral("lblMDFe"), edtMDFe, btnMDFe, txtMDFe);
    linha(4, QStringLiteral("lblVeiculo"), edtVeiculo, btnVeiculo, txtVeiculo);
    linha(5, QStringLiteral("lblCTeEmbarcado"), edtCTeEmbarcado, nullptr, nullptr);

    auto *situacoes = new QVBoxLayout;
    for (QCheckBox *caixa : {ckbAbertos, ckbEmitidos, ckbDenegados, ckbCancelados, ckbEncerrados})
        situacoes->addWidget(caixa);
    grade->addLayout(situacoes, 0, 4, 5, 1);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(ckbPeriodo);
    periodo->addWidget(edtDataInicial);
    periodo->addWidget(novoRotulo(pnlPesquisa, QStringLiteral("lblAte")));
    periodo->addWidget(edtDataFinal);
    grade->addLayout(periodo, 5, 4);
    grade->setColumnStretch(3, 1);
    // The layout installs itself on Client(). montaGrade fetches it from there and casts it to
    // QVBoxLayout, so its type cannot be changed here alone.
    auto *cliente = new QVBoxLayout(Client());
    cliente->setContentsMargins(0, 0, 0, 0);
    cliente->setSpacing(0);
    cliente->addWidget(pnlPesquisa);
}

void TF_MDFe::montaGrade()
{
    grdMDFeDBTableView1 = new TcxGridDBTableView(Client());
    grdMDFeDBTableView1->setObjectName(QStringLiteral("grdMDFeDBTableView1"));
    grdMDFeDBTableView1->DataController.SetDataSource(DS_MainTable);
    // Makes a read-only column bound to one field. The caption stays empty until retranslate sets
    // it, so a new column also needs a line there.
    auto coluna = [this](const char *nome, const char *campo, int largura) {
        TcxGridDBColumn *c = grdMDFeDBTableView1->AddColumn(QString::fromLatin1(campo), QString(), largura);
        c->SetName(QString::fromLatin1(nome));
        c->SetReadOnly(true);
        return c;
    };
    DBTVSelecao = coluna("DBTVSelecao", "SELECAO", 24);
    // A ticked box stores 1 and an unticked one 0. These are the values that InverterSelecao and
    // B_eDocClick test for.
    DBTVSelecao->SetCheck(1, 0);
    // The tick is the only column the user may change. Editing is switched on for the whole view
    // further down, so the read-only flag of the other columns is what protects them.
    DBTVSelecao->SetReadOnly(false);
    DBTVChave = coluna("DBTVChave", "ID_MDFE", 60);
    DBTVModelo = coluna("DBTVModelo", "MODELO_CODIGO_DOCUMENTO", 40);
    DBTVEspecie = coluna("DBTVEspecie", "ESPECIE", 40);
    DBTVSerie = coluna("DBTVSerie", "SERIE", 40);
    DBTVDocumento = coluna("DBTVDocumento", "NUMERO_MDFE", 80);
    DBTVSituacao = coluna("DBTVSituacao", "SITUACAO_DESCRICAO", 80);
    DBTVModo = coluna("DBTVModo", "DESC_FORMA_EMISSAO", 80);
    DBTVEmissao = coluna("DBTVEmissao", "DATA_EMISSAO", 120);
    DBTVEmitente = coluna("DBTVEmitente", "EMITENTE_RAZAO_SOCIAL", 220);
    DBTVValorTotal = coluna("DBTVValorTotal", "TOTAL_VALOR_MERCADORIA_TRANSP", 90);
    DBTVPesoTotal = coluna("DBTVPesoTotal", "TOTAL_PESO_BRUTO_CARGA", 90);
    grdMDFeDBTableView1->OptionsData.SetEditing(true);
    grdMDFeDBTableView1->OnDblClick = [this] { grdMDFeDBTableView1DblClick(); };
    grdMDFeDBTableView1->Model()->OnCustomDrawCell = [this](TcxCustomDrawCell &cell) {
        grdMDFeDBTableView1CustomDrawCell(cell);
    };
    cxGridTV = grdMDFeDBTableView1;
    Client()->layout()->addWidget(grdMDFeDBTableView1);
    // Gives the grid the spare height, while the filter panel and the selection buttons keep their
    // own.
    static_cast<QVBoxLayout *>(Client()->layout())->setStretchFactor(grdMDFeDBTableView1, 1);

    pnlBotoesSelecao = new QFrame(Client());
    pnlBotoesSelecao->setObjectName(QStringLiteral("pnlBotoesSelecao"));
    auto *botoes = new QHBoxLayout(pnlBotoesSelecao);
    botoes->setContentsMargins(4, 2, 4, 2);
    // Their captions are set with the hints in retranslate.
    b_SelecionarTodos = novoBotao(pnlBotoesSelecao, QStringLiteral("b_SelecionarTodos"), QString());
    b_DesmarcarTodos = novoBotao(pnlBotoesSelecao, QStringLiteral("b_DesmarcarTodos"), QString());
    b_InverterSelecao = novoBotao(pnlBotoesSelecao, QStringLiteral("b_InverterSelecao"), QString());
    for (QToolButton *b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        botoes->addWidget(b);
    botoes->addStretch();
    connect(b_SelecionarTodos, &QToolButton::clicked, this, Guard([this] { b_SelecionarTodosClick(); }));
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, Guard([this] { b_DesmarcarTodosClick(); }));
    connect(b_InverterSelecao, &QToolButton::clicked, this, Guard([this] { b_InverterSelecaoClick(); }));
    Client()->layout()->addWidget(pnlBotoesSelecao);
}

// Joins the list query with the statements that write its rows. Insert and update are built from
// colunasGravadas, and the query and the delete come from PreparaListaMDFe and SqlExclusaoMDFe.
void TF_MDFe::montaSql()
{
    PreparaListaMDFe(MainTable);
    UPD_MainTable.InsertSQL.SetText(sqlInsercao());
    UPD_MainTable.ModifySQL.SetText(sqlAlteracao());
    UPD_MainTable.DeleteSQL.SetText(SqlExclusaoMDFe());
}

void TF_MDFe::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_EntryGrid5::changeEvent(event);
}

// Sets the fixed texts of the window, at construction and on each change of language. The captions
// of the four situation boxes other than Encerrados are not set here: leSituacoes reads them from
// the database.
void TF_MDFe::retranslate()
{
    SetCaption(tr("Manifesto Eletrônico de Documentos Fiscais - MDFe"));
    B_Sair->setText(tr("&Sair"));
    B_eDoc->setText(tr("e&Doc"));
    B_eDoc->setToolTip(tr("Imprime relatório de conferência"));
    // Finds a label by the object name given in montaFiltros. A name that matches nothing is
    // passed over silently, so renaming a label there means renaming it here too.
    auto rotulo = [this](const char *nome, const QString &texto) {
        if (auto *l = pnlPesquisa->findChild<QLabel *>(QString::fromLatin1(nome)))
            l->setText(texto);
    };
    rotulo("lblEmpresa", tr("Empresa"));
    rotulo("lblEmitente", tr("Emitente"));
    rotulo("lblMotorista", tr("Motorista"));
    rotulo("lblMDFe", tr("MDFe"));
    rotulo("lblVeiculo", tr("Veículo"));
    rotulo("lblCTeEmbarcado", tr("CTe Embarcado"));
    rotulo("lblAte", tr("até"));
    ckbPeriodo->setText(tr("Período Emissão"));
    ckbEncerrados->setText(tr("Encerrados"));
    for (const auto &[botao, texto] : {std::pair{b_SelecionarTodos, tr("Selecionar Todos")},
                                       std::pair{b_DesmarcarTodos, tr("Desmarcar Todos")},
                                       std::pair{b_InverterSelecao, tr("Inverter Seleção")}}) {
        botao->setText(texto);
        botao->setToolTip(texto);
    }
    DBTVChave->SetCaption(tr("Chave"));
    DBTVModelo->SetCaption(tr("Mod."));
    DBTVEspecie->SetCaption(tr("Esp."));
    DBTVSerie->SetCaption(tr("Série"));
    DBTVDocumento->SetCaption(tr("Documento"));
    DBTVSituacao->SetCaption(tr("Situação"));
    DBTVModo->SetCaption(tr("Modo"));
    DBTVEmissao->SetCaption(tr("Emissão"));
    DBTVEmitente->SetCaption(tr("Emitente"));
    DBTVValorTotal->SetCaption(tr("Valor Total"));
    DBTVPesoTotal->SetCaption(tr("Peso Total"));
    // The tick column shows a blank heading, as its check boxes need no name in so narrow a
    // column.
    DBTVSelecao->SetCaption(QStringLiteral(" "));
}

bool TF_MDFe::eventFilter(QObject *watched, QEvent *event)
{
    // The window's key preview sees each key once, at the focused control,
    // before the control does: F3 in a code edit clicks its lookup button.
    if (event->type() == QEvent::KeyPress && codigoTecla(*static_cast<QKeyEvent *>(event)) == TeclaF3) {
        // The issuer goes through ApertaF3, which calls its handler directly and therefore needs
        // its own Guarded; the handlers of the other buttons were wrapped when they were
        // connected.
        if (watched == edtEmitente) {
            Guarded([this] { ApertaF3(TeclaF3, b_emitente); });
            return true;
        }
        const std::pair<QObject *, QToolButton *> edits[] = {
            {edtMotorista, btnMotorista}, {edtVeiculo, btnVeiculo}, {edtMDFe, btnMDFe}};
        for (const auto &[edit, botao] : edits) {
            if (watched == edit) {
                // Unlike the issuer's route, click() does nothing on a disabled button. The key
                // counts as used either way and does not reach the edit.
                botao->click();
                return true;
            }
        }
    }
    return TF_EntryGrid5::eventFilter(watched, event);
}

// Creation ------------------------------------------------------------------

void TF_MDFe::FormCreate()
{
    // The editor and its dialogs reach the list through F_MDFe from their
    // own creation on.
    F_MDFe = this;
    TF_EntryGrid5::FormCreate();
    F_MDFeDetalhe = TForm::Create<TF_MDFeDetalhe>();
    Q_Empresa.Open();
    dblEmpresa->clear();
    // Items are added in record order, so item i of the box belongs to record i of the query.
    // FormCreate and dblEmpresaCloseUp both depend on that when they pass an index to SetRecNo.
    for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next())
        dblEmpresa->addItem(Q_Empresa.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                            Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    // An unpermitted current company leaves the box empty; the list then
    // binds Null, which means only the permitted companies.
    const int atual = dblEmpresa->findData(VariantText::AsFloat(EmpresaAtual()));
    // An index of -1, for a company not found, leaves the box with nothing selected.
    dblEmpresa->setCurrentIndex(atual);
    // The loop above left the query at its end. It has to be moved to the chosen company before
    // leParametrosEmpresa, since empresaSelecionada reads the code from the current record and not
    // from the box.
    if (atual >= 0)
        Q_Empresa.SetRecNo(atual);
    leParametrosEmpresa();
}

// Frees the editor once, whichever of FormDestroy and the destructor comes first. The global is
// emptied before Free, so code that runs during the release and tests F_MDFeDetalhe finds null
// instead of a window half taken down.
void TF_MDFe::liberaEditor()
{
    if (m_destruido)
        return;
    m_destruido = true;
    if (F_MDFeDetalhe) {
        TF_MDFeDetalhe *editor = F_MDFeDetalhe;
        F_MDFeDetalhe = nullptr;
        editor->Free();
    }
}

void TF_MDFe::FormDestroy()
{
    TF_EntryGrid5::FormDestroy();
    liberaEditor();
}

// Returns the company code of the query's current record, or Null when the box is empty or the
// query has no rows. The box only decides whether there is a choice; its index and the record have
// to be kept in step by the callers that move them.
QVariant TF_MDFe::empresaSelecionada() const
{
    if (dblEmpresa->currentIndex() < 0 || !Q_Empresa.Active() || Q_Empresa.IsEmpty())
        return QVariant();
    return Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
}

// Replaces the issuer filter with the default issuer of the chosen company, including an issuer
// the user had typed. Without a default the filter goes to 0, and a new or changed manifest is
// then refused until an issuer is entered.
void TF_MDFe::leParametrosEmpresa()
{
    Q_Parametros.Close();
    TParam &empresa = Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"));
    // The type is set before the value because Clear gives the server nothing to infer a numeric
    // parameter from.
    empresa.SetDataType(TFieldType::ftFloat);
    const QVariant codigo = empresaSelecionada();
    if (codigo.isNull())
        empresa.Clear();
    else
        empresa.SetAsFloat(VariantText::AsFloat(codigo));
    Q_Parametros.Open();
    if (!Q_Parametros.IsEmpty()) {
        edtEmitente->SetValue(Q_Parametros.FieldByName(QStringLiteral("codigo_entidade")).AsFloat());
        lblEmitenteNome->setText(Q_Parametros.FieldByName(QStringLiteral("nome")).AsString());
    } else {
        edtEmitente->SetValue(0);
        lblEmitenteNome->clear();
    }
    Q_Parametros.Close();
}

// Prepares the filters and only then reads the list: the click at the end reaches
// MainTableBeforeOpen, which takes the dates and boxes as they stand at that moment.
void TF_MDFe::FormShow()
{
    TF_EntryGrid5::FormShow();
    grdMDFeDBTableView1->SetGridStyleSheet(&Main_StyleRepository().Default);
    // Called without a click, to bring the two date edits in line with the starting state of the
    // period box.
    ckbPeriodoClick();
    leSituacoes();
    const QDate hoje = QDate::currentDate();
    // The default period covers 21 days counting both ends: on 25 March it runs from 5 to 25
    // March.
    edtDataInicial->SetDate(hoje.addDays(-20));
    edtDataFinal->SetDate(hoje);
    B_Localiza->click();
}

// Asks the database for the caption and colour of four situation boxes, running one query again
// for each code. The texts pass through NaLinguaDaSessao before they are shown.
void TF_MDFe::leSituacoes()
{
    TQuery sp;
    sp.SQL.SetText(QStringLiteral(
        "select situacao, cor_label from kaldo_fis_pkg_cte.descricao_situacao_telas(:situacao, :cor_label)"));
    const std::pair<QCheckBox *, const char *> caixas[] = {
        {ckbAbertos, "D"}, {ckbEmitidos, "A"}, {ckbDenegados, "R"}, {ckbCancelados, "C"}};
    for (const auto &[caixa, codigo] : caixas) {
        // The query has to be closed before the next code is bound, so that the following Open
        // runs it again with the new value.
        sp.Close();
        sp.ParamByName(QStringLiteral("situacao")).SetAsString(QString::fromLatin1(codigo));
        sp.ParamByName(QStringLiteral("cor_label")).SetAsString(QString());
        sp.Open();
        caixa->setText(NaLinguaDaSessao(sp.Fields(0).AsString(), kSituacoesFiltro, "TF_MDFe"));
        corDaFonte(*caixa, StringToColor(sp.Fields(1).AsString()));
    }
    sp.Close();
    // This box is not part of the query and has a fixed colour. CorSituacao also falls back on
    // that colour for texts it does not recognise.
    corDaFonte(*ckbEncerrados, StringToColor(QStringLiteral("clGreen")));
}

// Reading the list -----------------------------------------------------------

void TF_MDFe::MainTableBeforeOpen()
{
    // Gathers the filters afresh at each opening, so a change in the panel takes effect at the
    // next reading, whatever caused it. Both dates are passed even with the period box off, and
    // f.periodo carries the state of that box.
    TFiltrosListaMDFe f;
    f.codigoEmpresa = empresaSelecionada();
    f.codigoEntidade = edtEmitente->Value();
    f.dataInicial = edtDataInicial->Date();
    f.dataFinal = edtDataFinal->Date();
    f.periodo = ckbPeriodo->isChecked();
    f.abertos = ckbAbertos->isChecked();
    f.emitidos = ckbEmitidos->isChecked();
    f.denegados = ckbDenegados->isChecked();
    f.cancelados = ckbCancelados->isChecked();
    f.encerrados = ckbEncerrados->isChecked();
    f.codigoMotorista = edtMotorista->Value();
    f.numeroMDFe = edtMDFe->Value();
    f.cteEmbarcado = edtCTeEmbarcado->Value();
    f.codigoVeiculo = edtVeiculo->Value();
    BindFiltrosListaMDFe(MainTable, f);
}

// Runs at each opening and sets the display formats again. Fields are looked up with FindField, so
// a list without one of these columns still opens.
void TF_MDFe::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    if (TField *valor = MainTable.FindField(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")))
        valor->DisplayFormat = QStringLiteral(",0.00");
    if (TField *peso = MainTable.FindField(QStringLiteral("TOTAL_PESO_BRUTO_CARGA")))
        peso->DisplayFormat = QStringLiteral(",0.000");
    // The editor's edits type this through the mask (the CEP masks are the
    // editor's own, TF_MDFeDetalhe::ligaCabecalho).
    if (TField *cnpj = MainTable.FindField(QStringLiteral("CNPJ_RESPONSAVEL_CIOT")))
        cnpj->EditMask = VariantText::AsString(ConfigSistema(QStringLiteral("MASCARA_CNPJ")));
    // The index is remembered so that drawing a cell needs no search by name. The value -1
    // switches the colouring off.
    const TField *situacao = MainTable.FindField(QStringLiteral("SITUACAO_DESCRICAO"));
    m_campoSituacao = situacao ? situacao->Index() : -1;
}

// Closing and opening again runs MainTableBeforeOpen with the current filters. Ticks are not
// saved, so those set before are gone afterwards.
void TF_MDFe::relerLista()
{
    MainTable.Close();
    MainTable.Open();
}

void TF_MDFe::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    relerLista();
}

void TF_MDFe::ckbSituacaoClick()
{
    // Goes through the button so that a change of situation takes the same route as a search
    // started by the user.
    B_Localiza->click();
}

// Only the look and use of the date edits change here. The list itself is not read again until the
// next search.
void TF_MDFe::ckbPeriodoClick()
{
    const bool ativo = ckbPeriodo->isChecked();
    for (TcxDateEdit *data : {edtDataInicial, edtDataFinal}) {
        data->SetReadOnly(!ativo);
        data->SetColor(ativo ? clWindow : clMenu);
        data->setEnabled(ativo);
    }
}

// The record has to move before leParametrosEmpresa, which finds the company through it. The list
// keeps its old rows until it is next read.
void TF_MDFe::dblEmpresaCloseUp()
{
    const int linha = dblEmpresa->currentIndex();
    if (linha >= 0 && Q_Empresa.Active())
        Q_Empresa.SetRecNo(linha);
    leParametrosEmpresa();
}

// Issuer, driver, vehicle and number filters ---------------------------------

void TF_MDFe::b_emitenteClick()
{
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("select e.codigo_entidade \"Código\", e.nome \"Razão Social\", e.cpf_cnpj \"CNPJ\","
                       " e.fantasia \"Fantasia\""
                       " from kaldo_ven.v_entidade e"
                       " join kaldo_ven.transportadora tr on tr.id_entidade = e.id_entidade"
                       " where tr.mdfe_gerar = 1"),
        1, 2, 1, pgWordSearch, QString());
    // Null means the search was left without a choice; the present issuer stays as it was.
    if (VariantText::IsNull(escolhido))
        return;
    edtEmitente->SetValue(VariantText::AsFloat(escolhido));
    edtEmitente->setFocus();
    // Setting the value and the focus does not leave the edit, so its exit handler is called by
    // hand to fetch the name and check the issuer.
    edtEmitenteExit();
}

// Has four outcomes. A code of 0 and an unknown code both clear the name without a message, an
// active issuer shows its name, and an inactive one shows its name, gives an error and takes the
// focus back.
void TF_MDFe::edtEmitenteExit()
{
    const double codigo = edtEmitente->Value();
    if (codigo == 0) {
        lblEmitenteNome->clear();
        return;
    }
    // The condition joins the two tables and accepts only carriers with MDFE_GERAR = 1, the same
    // limit the search in b_emitenteClick applies.
    const QVariant nome = BuscaCampo(QStringLiteral("KALDO_VEN.ENTIDADE ETD, KALDO_VEN.TRANSPORTADORA TR"),
                                     QStringLiteral("ETD.NOME"), QStringLiteral("ETD.CODIGO_ENTIDADE"),
                                     QStringLiteral("ETD.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.MDFE_GERAR = 1"), codigo);
    if (VariantText::IsNull(nome)) {
        lblEmitenteNome->clear();
        return;
    }
    lblEmitenteNome->setText(VariantText::AsString(nome));
    // A second lookup is needed because EntidadeAtiva works with the entity's id, while the user
    // types its code.
    const QVariant id = BuscaCampo(QStringLiteral("kaldo_ven.entidade"), QStringLiteral("id_entidade"),
                                   QStringLiteral("codigo_entidade"), QString(), codigo);
    if (!VariantText::IsNull(id) && VariantText::AsFloat(id) != 0 && EntidadeAtiva(VariantText::AsFloat(id)) == 0) {
        MessageDlg(tr("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   TMsgDlgType::mtError, mbOK);
        edtEmitente->setFocus();
        // Stops whatever action led here, so that nothing further runs with an inactive issuer.
        Abort();
    }
}

void TF_MDFe::btnMotoristaClick()
{
    // ApertaF3 can emit clicked on a disabled button, so the handler has to test the state itself.
    // The vehicle and manifest lookups do the same.
    if (!btnMotorista->isEnabled())
        return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("select f.codigo_funcionario \"Código\", e.cpf_cnpj \"CPF\", e.nome \"Nome\""
                       " from kaldo_rh.v_funcionario_ativo f"
                       " join kaldo_ven.v_entidade e on e.id_entidade = f.id_entidade"
                       " where f.codigo_funcao = :codigo_funcao"
                       " order by f.codigo_funcionario"),
        1, 3, 3, pgWordSearch, QString(),
        {{QStringLiteral("codigo_funcao"), ConfigSistema(QStringLiteral("CODIGO_FUNCAO_MOTORISTA"))}});
    if (VariantText::IsNull(escolhido))
        return;
    edtMotorista->SetValue(VariantText::AsFloat(escolhido));
    edtMotoristaExit();
}

// Accepts only an active employee whose function is the one configured for drivers, the same rule
// as the search uses. A code of 0 means no driver filter and shows the text for all.
void TF_MDFe::edtMotoristaExit()
{
    const double codigo = edtMotorista->Value();
    if (codigo == 0) {
        txtMotorista->setText(todos());
        return;
    }
    TQuery q;
    q.SQL.SetLines({QStringLiteral("select e.cpf_cnpj, e.nome, f.id_entidade"),
                    QStringLiteral("  from kaldo_rh.v_funcionario_ativo f"),
                    QStringLiteral("  join kaldo_ven.entidade e on e.id_entidade = f.id_entidade"),
                    QStringLiteral(" where f.codigo_funcionario = :codigo"),
                    QStringLiteral("   and f.codigo_funcao = :codigo_funcao")});
    q.ParamByName(QStringLiteral("codigo")).SetAsFloat(codigo);
    q.ParamByName(QStringLiteral("codigo_funcao")).SetValue(ConfigSistema(QStringLiteral("CODIGO_FUNCAO_MOTORISTA")));
    q.Open();
    if (q.IsEmpty()) {
        // The query is closed before the message, so it is not held open while the dialog waits
        // for the user.
        q.Close();
        MessageDlg(tr("ATENÇÃO: Código do Motorista inválido!"), TMsgDlgType::mtInformation, mbOK);
        txtMotorista->setText(todos());
        return;
    }
    txtMotorista->setText(q.FieldByName(QStringLiteral("nome")).AsString());
    // The id is copied out before Close, after which the record can no longer be read.
    const QVariant id = q.FieldByName(QStringLiteral("id_entidade")).Value();
    q.Close();
    if (!VariantText::IsNull(id) && VariantText::AsFloat(id) != 0 && EntidadeAtiva(VariantText::AsFloat(id)) == 0) {
        MessageDlg(tr("Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   TMsgDlgType::mtError, mbOK);
        edtMotorista->setFocus();
        Abort();
    }
}

void TF_MDFe::btnVeiculoClick()
{
    if (!btnVeiculo->isEnabled())
        return;
    // The focus moves to the edit before the search opens, so the user is back in the vehicle
    // filter even after leaving the search without a choice.
    edtVeiculo->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("select codigo_equipamento \"Código\","
                       " substr(kaldo_fro.descricao_equipamento(codigo_equipamento), 1, 30) \"Descrição\","
                       " numero_placa \"Placa\", rntrc \"RNTRC\""
                       " from kaldo_fro.equipamento"
                       " where ativo_inativo = 'A'"),
        1, 2, 3, pgWordSearch, QString());
    if (VariantText::IsNull(escolhido))
        return;
    edtVeiculo->SetValue(VariantText::AsFloat(escolhido));
    edtVeiculoExit();
}

void TF_MDFe::edtVeiculoExit()
{
    const double codigo = edtVeiculo->Value();
    if (codigo == 0) {
        txtVeiculo->setText(todos());
        return;
    }
    const QVariant descricao = BuscaCampo(QStringLiteral("kaldo_fro.equipamento"),
                                          QStringLiteral("substr(kaldo_fro.descricao_equipamento(codigo_equipamento), 1, 30)"),
                                          QStringLiteral("codigo_equipamento"), QStringLiteral("ativo_inativo = 'A'"), codigo);
    // Existence is tested on the code and not on the description read above. An active vehicle
    // without a description is thus still valid and shows an empty label.
    if (VariantText::IsNull(BuscaCampo(QStringLiteral("kaldo_fro.equipamento"), QStringLiteral("codigo_equipamento"),
                                       QStringLiteral("codigo_equipamento"), QStringLiteral("ativo_inativo = 'A'"),
                                       codigo))) {
        MessageDlg(tr("ATENÇÃO: Código do Veículo inválido!"), TMsgDlgType::mtInformation, mbOK);
        txtVeiculo->setText(todos());
        return;
    }
    txtVeiculo->setText(VariantText::AsString(descricao));
}

void TF_MDFe::btnMDFeClick()
{
    if (!btnMDFe->isEnabled())
        return;
    // As with the vehicle, the edit has the focus before the search opens and keeps it when
    // nothing is chosen.
    edtMDFe->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("select numero_mdfe \"Número\", serie \"Série\", data_emissao \"Data Emissão\","
                       " id_mdfe \"Chave\", chave_acesso \"Chave Acesso\""
                       " from kaldo_fis.v_mdfe"
                       " where codigo_empresa = :codigo_empresa"
                       " order by data_emissao desc"),
        1, 1, 3, pgWordSearch, QString(), {{QStringLiteral("codigo_empresa"), empresaSelecionada()}});
    if (VariantText::IsNull(escolhido))
        return;
    edtMDFe->SetValue(VariantText::AsFloat(escolhido));
    edtMDFeExit();
}

// Checks a typed manifest number within the chosen company and describes it by series, key and
// issue date.
void TF_MDFe::edtMDFeExit()
{
    const double numero = edtMDFe->Value();
    if (numero == 0) {
        txtMDFe->setText(todos());
        return;
    }
    TQuery q;
    q.SQL.SetLines({QStringLiteral("select serie, id_mdfe, data_emissao"),
                    QStringLiteral("  from kaldo_fis.v_mdfe"),
                    QStringLiteral(" where codigo_empresa = :codigo_empresa"),
                    QStringLiteral("   and numero_mdfe = :numero_mdfe"),
                    QStringLiteral(" order by data_emissao desc")});
    TParam &empresa = q.ParamByName(QStringLiteral("codigo_empresa"));
    // The type is declared because the company can be Null. In SQL a comparison with Null matches
    // no row, so without a company the number is reported as invalid.
    empresa.SetDataType(TFieldType::ftFloat);
    empresa.SetValue(empresaSelecionada());
    q.ParamByName(QStringLiteral("numero_mdfe")).SetAsFloat(numero);
    q.Open();
    if (q.IsEmpty()) {
        q.Close();
        MessageDlg(tr("ATENÇÃO: MDFe inválido!"), TMsgDlgType::mtInformation, mbOK);
        txtMDFe->setText(todos());
        return;
    }
    // A number may return several rows. They are sorted by issue date, newest first, and the label
    // describes the first, for example "Série: 1 -  Chave: 250 -  Data Emissão: " and the date.
    txtMDFe->setText(tr("Série: ") + q.FieldByName(QStringLiteral("serie")).AsString() + tr(" -  Chave: ")
                     + q.FieldByName(QStringLiteral("id_mdfe")).AsString() + tr(" -  Data Emissão: ")
                     + q.FieldByName(QStringLiteral("data_emissao")).DisplayText());
    q.Close();
}

// Grid ----------------------------------------------------------------------

QColor TF_MDFe::CorSituacao(const QString &situacao) const
{
    // Compares with the Portuguese texts of the list, exactly and with case. They are singular,
    // while the box captions are plural and may be translated, so the captions cannot be used for
    // the match. A text outside these four takes the colour of Encerrados.
    if (situacao == QLatin1String("Aberto"))
        return corDaFonte(*ckbAbertos);
    if (situacao == QLatin1String("Emitido"))
        return corDaFonte(*ckbEmitidos);
    if (situacao == QLatin1String("Denegado"))
        return corDaFonte(*ckbDenegados);
    if (situacao == QLatin1String("Cancelado"))
        return corDaFonte(*ckbCancelados);
    return corDaFonte(*ckbEncerrados);
}

// Colours each cell by the situation of its row, read by row index rather than by moving the
// current record. Nothing is changed when the field is missing or the cell belongs to no row.
void TF_MDFe::grdMDFeDBTableView1CustomDrawCell(TcxCustomDrawCell &cell)
{
    if (m_campoSituacao < 0 || cell.RecordIndex < 0)
        return;
    cell.TextColor = CorSituacao(VariantText::AsString(MainTable.ValueAt(cell.RecordIndex, m_campoSituacao)));
}

void TF_MDFe::grdMDFeDBTableView1DblClick()
{
    B_Altera->click();
}

// Selection -----------------------------------------------------------------

void TF_MDFe::marcaLinhas(const std::function<int(int atual)> &selecao)
{
    // Without an open list there is nothing to tick, and the steps below need its fields.
    if (!MainTable.Active())
        return;
    // The rows still on the server come in one statement with only the tick,
    // the key and the columns of the checks (the rest of a row is read when
    // it is shown), and the registers behind the whole list are read once,
    // so the statements do not grow with the rows.
    QStringList colunas = ColunasVerificacaoCabecalhoMDFe();
    colunas << QStringLiteral("SELECAO") << QStringLiteral("ID_MDFE");
    MainTable.FetchAllOf(colunas);
    TFontesListaMDFe fontes(MainTable);
    // Puts the window back to normal however the marking ends, also when a refused row aborts the
    // loop halfway. It is declared after fontes and so destroyed before it, which clears m_fontes
    // while the object it points to still exists.
    struct Restaura
    {
        TF_MDFe &janela;
        ~Restaura()
        {
            janela.m_fontes = nullptr;
            janela.m_marcandoLote = false;
            // Ticks stay a selection of the window: nothing of them is saved.
            janela.MainTable.CommitUpdates();
            janela.MainTable.EnableControls();
            janela.grdMDFeDBTableView1->setUpdatesEnabled(true);
        }
    } restaura{*this};
    m_fontes = &fontes;
    // Holds back the commit MainTableAfterPost would make for each row. The restoring object makes
    // a single one for the whole run.
    m_marcandoLote = true;
    // With controls and painting off, the grid does not follow the current record through the loop
    // below.
    MainTable.DisableControls();
    grdMDFeDBTableView1->setUpdatesEnabled(false);
    TField &campo = MainTable.FieldByName(QStringLiteral("SELECAO"));
    const int linhas = MainTable.RecordCount();
    for (int i = 0; i < linhas; ++i) {
        // Record numbers start at 0 here, as in the company query.
        MainTable.SetRecNo(i);
        MainTable.Edit();
        campo.SetValue(selecao(campo.AsInteger()));
        // Posting runs MainTableBeforePost, so each row passes the header checks with the
        // registers already read. A refusal cancels that row and aborts the loop; rows marked
        // before it keep their new tick.
        MainTable.Post();
    }
}

// Reads the list again first, so the marking covers the rows that match the filters now and not
// those shown before. The callback ignores the old tick and gives each row the same value.
void TF_MDFe::SelecionarMDFes(int selecao)
{
    relerLista();
    MainTable.First();
    marcaLinhas([selecao](int) { return selecao; });
}

// Works on the rows as they stand, without rereading, because a new reading would lose the ticks
// it has to invert. A 1 becomes 0 and anything else becomes 1.
void TF_MDFe::InverterSelecao()
{
    marcaLinhas([](int atual) { return atual == 1 ? 0 : 1; });
}

void TF_MDFe::b_SelecionarTodosClick()
{
    SelecionarMDFes(1);
}

void TF_MDFe::b_DesmarcarTodosClick()
{
    SelecionarMDFes(0);
}

void TF_MDFe::b_InverterSelecaoClick()
{
    InverterSelecao();
}

// Commits at once only for a tick the user sets by hand. During an edit the pending change is left
// alone, and during a bulk marking the commit comes at the end.
void TF_MDFe::MainTableAfterPost()
{
    TF_EntryGrid5::MainTableAfterPost();
    // A tick posted in the grid is a selection, not a change to save.
    if (!m_emEdicao && !m_marcandoLote)
        MainTable.CommitUpdates();
}

// New, change, delete ----------------------------------------------------------

void TF_MDFe::B_NovoClick()
{
    if (edtEmitente->Value() == 0) {
        MessageDlg(tr("Atenção! Informe o Emitente!"), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    {
        // The flag returns to its former value even if the editor leaves by an exception. The
        // block ends before the search below, so the list is reread with the flag already down.
        const QScopedValueRollback<bool> edicao(m_emEdicao, true);
        F_MDFeDetalhe->NovoRegistro(MainTable);
    }
    B_Localiza->click();
}

void TF_MDFe::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    // The editor is not opened without an issuer, the same condition as for a new manifest.
    if (edtEmitente->Value() == 0) {
        MessageDlg(tr("Atenção! Informe o Emitente!"), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    {
        const QScopedValueRollback<bool> edicao(m_emEdicao, true);
        F_MDFeDetalhe->AlteraRegistro(MainTable);
    }
    B_Localiza->click();
}

void TF_MDFe::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    // A closed or empty list has no current row whose key could be read below.
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    bool semInclusao = false, semAlteracao = false, semExclusao = false;
    // Fills three flags that state what the user may not do; only the one for deletion matters
    // here.
    LeDireitos(semInclusao, semAlteracao, semExclusao);
    if (semExclusao)
        Abort();
    // The row's status as the database holds it now: only a manifest in
    // typing never transmitted goes, after a question that names it.
    const ExclusaoMDFe exclusao = LerExclusaoMDFe(MainTable.FieldByName(QStringLiteral("ID_MDFE")).AsLargeInt());
    if (!exclusao.permitida) {
        // Builds the note shown after the number: number 123, situation Emitido and already
        // transmitted give "123 (Emitido, já transmitida)". Without any note the number stands
        // alone.
        const QString situacao = exclusao.situacao + (exclusao.transmitido ? tr(", já transmitida") : QString());
        MessageDlg(TextoComDocumentos(tr("Atenção! Somente é permitido excluir MDFe em Digitação que nunca foi "
                                         "transmitida!"),
                                      tr("MDFe(s)"),
                                      {situacao.isEmpty() ? exclusao.numero
                                                          : exclusao.numero + QStringLiteral(" (") + situacao
                                                                + QLatin1Char(')')}),
                   TMsgDlgType::mtWarning, mbOK);
        return;
    }
    // The answer is not acted on here. It is handed to ExcluiRegistro along with the table,
    // whether it was yes or no.
    const int resposta = MessageDlg(TextoComDocumentos(TF_DetailGrid5::IDS_0(), tr("MDFe(s)"), {exclusao.numero}),
                                    TMsgDlgType::mtConfirmation, mbYes | mbNo);
    const QScopedValueRollback<bool> edicao(m_emEdicao, true);
    F_MDFeDetalhe->ExcluiRegistro(MainTable, false, resposta);
}

// Fills a new row with its starting values. If they are refused, the insertion is cancelled before
// Abort, so the table is not left with a half-filled new row and the action that began it goes no
// further.
void TF_MDFe::MainTableAfterInsert()
{
    try {
        PreencheNovoMDFe(MainTable, empresaSelecionada());
    } catch (const ERecusaCabecalhoMDFe &recusa) {
        MessageDlg(recusa.Message(), tipoMensagem(recusa.Tipo()), mbOK);
        MainTable.Cancel();
        Abort();
    }
}

// Header rules ----------------------------------------------------------------

QWidget *TF_MDFe::edtProdutoPredominante() const
{
    // The field belongs to the editor and is found by object name. The result is null when the
    // editor is gone or has no such widget, and recusa allows for that.
    return F_MDFeDetalhe ? F_MDFeDetalhe->findChild<QWidget *>(QStringLiteral("edtProdutoPredominante")) : nullptr;
}

// Turns a broken header rule into a message, a place for the focus and an Abort. It does not
// return normally, which is what keeps the refused row from being posted.
void TF_MDFe::recusa(const ERecusaCabecalhoMDFe &recusa)
{
    QWidget *produto = recusa.FocoProduto() ? edtProdutoPredominante() : nullptr;
    // When the refusal concerns the product and its field already has the focus, the message is
    // left out and only the Abort remains.
    const bool focoNoProduto = produto && produto->hasFocus();
    if (!focoNoProduto) {
        MessageDlg(recusa.Message(), tipoMensagem(recusa.Tipo()), mbOK);
        // The focus goes to the product field only if the editor is on screen and the field can
        // take it. A refusal from a tick in the grid thus does not reach into a hidden editor.
        if (produto && F_MDFeDetalhe->isVisible() && produto->isEnabled() && produto->isVisible())
            produto->setFocus();
    }
    // Outside the editor a refused post is a refused tick: the row keeps
    // what it had.
    if (!m_emEdicao && MainTable.Editing())
        MainTable.Cancel();
    Abort();
}

// Uses the registers read in advance while marcaLinhas is running and m_fontesBanco otherwise. The
// leading :: picks the free function; without it the name would mean this method.
void TF_MDFe::VerificaCabecalhoMDFe()
{
    try {
        ::VerificaCabecalhoMDFe(MainTable, m_fontes ? *m_fontes : m_fontesBanco);
    } catch (const ERecusaCabecalhoMDFe &e) {
        recusa(e);
    }
}

void TF_MDFe::MainTableBeforePost()
{
    // The editor's hook runs before the checks, so what it writes to the row is checked as well.
    // It is skipped while the editor is hidden, as when a tick is posted in the grid.
    if (OnAntesGravarEditor && F_MDFeDetalhe && F_MDFeDetalhe->isVisible())
        OnAntesGravarEditor();
    VerificaCabecalhoMDFe();
}

// Tests only a row being inserted; an existing manifest passes at once. An issuer linked to no
// company passes too, and otherwise its company has to equal the selected one.
bool TF_MDFe::validaEmpresaEmitente()
{
    if (MainTable.State() != TDataSetState::dsInsert)
        return true;
    const QVariant empresa = EmpresaDoEmitente(MainTable.FieldByName(QStringLiteral("EMITENTE_CNPJ")).Value());
    if (empresa.isNull() || VariantText::AsFloat(empresa) == VariantText::AsFloat(empresaSelecionada()))
        return true;
    MessageDlg(tr("Operação não permitida! Empresa relacionada ao Emitente diferente da empresa selecionada!"),
               TMsgDlgType::mtWarning, mbOK);
    return false;
}

// The :: is required: without it the method would call itself without end.
QString TF_MDFe::BuscaGTINProduto(int vCodigoEmpresa, int vCodigoProduto)
{
    return ::BuscaGTINProduto(vCodigoEmpresa, vCodigoProduto);
}

// Runs a search for an edit bound to a field and stores the choice. The focus returns to the edit
// before the result is looked at, so it also comes back when nothing was chosen.
void TF_MDFe::btnPesquisa(const QString &SQL, TDBEdit *DBEdit, bool ExecOnExit)
{
    const QVariant escolhido = F_PesquisaGlobal5->Open(SQL, 1, 2, 3, pgWordSearch, QString());
    if (DBEdit && DBEdit->isEnabled() && DBEdit->isVisible())
        DBEdit->setFocus();
    if (VariantText::IsNull(escolhido) || !DBEdit)
        return;
    if (TField *campo = DBEdit->Field()) {
        // The field is written only if the data link agrees to edit. The edit is refreshed in both
        // cases, so it shows what the field really holds.
        if (DBEdit->DataLink()->Edit())
            campo->SetValue(escolhido);
        DBEdit->Refresh();
    }
    // Runs the exit handler by hand on request, so that what depends on the code is updated
    // without the user leaving the edit.
    if (ExecOnExit && DBEdit->OnExit)
        DBEdit->OnExit(*DBEdit);
}

// Fills a description field from a code. With vSQL the query is run, chave names its parameter and
// campo the column to take; without it BuscaCampo searches tabela with criterio. An empty code or
// a search without a result clears the description, so no text of an earlier code remains.
void TF_MDFe::DBEditOnExit(const QString &tabela, const QString &campo, const QString &chave, const QString &criterio,
                           const QVariant &valor, TField *DBText, const QString &vSQL)
{
    if (!DBText)
        return;
    if (VariantText::IsNull(valor) || VariantText::AsString(valor).isEmpty()) {
        DBText->Clear();
        return;
    }
    QVariant resultado;
    if (!vSQL.isEmpty()) {
        TQuery q;
        q.SQL.SetText(vSQL);
        q.ParamByName(chave).SetValue(valor);
        q.Open();
        if (!q.IsEmpty())
            resultado = q.FieldByName(campo).Value();
        q.Close();
    } else {
        resultado = BuscaCampo(tabela, campo, chave, criterio, valor);
    }
    if (VariantText::IsNull(resultado))
        DBText->Clear();
    else
        DBText->SetValue(resultado);
}

void TF_MDFe::ApertaF3(int Key, QToolButton *btnPesquisa)
{
    // The handler runs also while the button is disabled; each lookup
    // applies its own conditions.
    if (Key != TeclaF3 || !btnPesquisa)
        return;
    // The issuer's handler is called directly. For the others the signal is emitted, which reaches
    // the connected handler even on a disabled button, where click() would do nothing.
    if (btnPesquisa == b_emitente)
        b_emitenteClick();
    else
        Q_EMIT btnPesquisa->clicked();
}

// Hand-over to the console ------------------------------------------------------

void TF_MDFe::B_eDocClick()
{
    const QString emitente = edtEmitente->text().trimmed();
    // Both the typed text and the value are tested, so a blank edit, a plain 0 and any text worth
    // zero are all refused.
    if (emitente.isEmpty() || emitente == QLatin1String("0") || edtEmitente->Value() == 0) {
        MessageDlg(tr("É obrigatório escolher o emitente antes de gerenciar a transmissão do MDFe!"),
                   TMsgDlgType::mtWarning, mbOK);
        edtEmitente->setFocus();
        Abort();
    }
    // Empties the list before it is filled, so that only the rows ticked now are handed over.
    LimpaClausulaIn(ChaveSelecao);
    // A tick may still be in an unposted edit. Posting it makes it count below and runs the header
    // checks, which can stop the hand-over.
    if (MainTable.Editing())
        MainTable.Post();
    int entregues = 0;
    if (MainTable.Active()) {
        const TField &selecao = MainTable.FieldByName(QStringLiteral("SELECAO"));
        const TField &chave = MainTable.FieldByName(QStringLiteral("ID_MDFE"));
        // Only rows whose tick was read can carry one (a selection reads the
        // ticks of every row): the rest of the list stays on the server.
        const int linhas = MainTable.FetchedCount();
        for (int i = 0; i < linhas; ++i) {
            // Tests that both values are held before reading either, so the loop does not make the
            // table fetch rows. Only a tick of exactly 1 hands over the row's key.
            if (!MainTable.ValueHeld(i, selecao.Index()) || !MainTable.ValueHeld(i, chave.Index())
                || VariantText::AsInteger(MainTable.ValueAt(i, selecao.Index())) != 1)
                continue;
            InsereClausulaIn(ChaveSelecao, VariantText::AsLargeInt(MainTable.ValueAt(i, chave.Index())));
            ++entregues;
        }
    }
    // Counts the keys handed over rather than the rows, so a list without a tick and a closed list
    // end in the same message.
    if (entregues == 0) {
        MessageDlg(tr("Por favor selecione um MDFe para continuar!"), TMsgDlgType::mtInformation, mbOK);
        Abort();
    }
    // Ties the console to this scope. On each way out, the early return and an exception included,
    // the console is freed first and the list read again after it, so the rows show what the
    // console left. Guarded keeps an error of that reading inside the destructor, where an
    // escaping exception would end the program.
    struct Rele
    {
        TF_MDFe &janela;
        std::unique_ptr<TConsoleMDFe> console;
        ~Rele()
        {
            console.reset();
            Guarded([this] { janela.relerLista(); });
        }
    } rele{*this, nullptr};
    rele.console = CriaConsoleMDFe(this);
    // Without a console the keys stay in the list that was just filled, as the message tells the
    // user. The next hand-over starts by clearing them.
    if (!rele.console) {
        MessageDlg(tr("O console de documentos eletrônicos ainda não está disponível. Os MDFe selecionados ficaram "
                      "reservados para a transmissão."),
                   TMsgDlgType::mtInformation, mbOK);
        return;
    }
    rele.console->gerenciarMDFe();
}
