/*
 * Runs the CT-e voiding dialog around one cached row, Q_inutilizacaoCTe, which begins as an insert
 * and draws its id from a sequence. Company and emitter choices meet in edtEmitenteExit, which
 * turns the typed code into the row's id_entidade_emit and refreshes the list of voided ranges.
 * Saving checks the range, asks, checks again in inutiliza and goes on to inutilizarFaixaCTe,
 * which loads the manager settings and sends the request through InutilizaFaixa. The answer leaves
 * its protocol and message in two globals, and a fresh row follows. EmitenteDefault, set by
 * setarEmitenteDefault, decides at post time whether the row keeps its company.
 */
#include "edoc/U_Inutilizacao_CTe.h"

#include "edoc/U_eDoc.h"
#include "edoc/core/InutilizacaoCTe.h"
#include "edoc/core/RotaDocumento.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DBGrids.h"
#include "platform/DialogService.h"
#include "platform/NumEdit.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// Only declares the category; its definition must be linked in from another unit.
Q_DECLARE_LOGGING_CATEGORY(lcManagerHttp)

QString ProtocoloInutilizacaoCTe;
QString RetornoEdoc;
double EmitenteDefault = 0;
TF_Inutilizacao_CTe *F_Inutilizacao_CTe = nullptr;

namespace {

// The company list is bound to no row: the user's choice stands.
class TListaEmpresas : public TDBLookupComboBox
{
public:
    using TDBLookupComboBox::TDBLookupComboBox;

protected:
    void ShowField() override
    {
        // With no data source there is no field value to follow, and the base call would replace
        // the item the user picked.
        if (DataSource())
            TDBLookupComboBox::ShowField();
    }
};

// Only carriers that issue CT-e are emitters.
const char *const kEmiteCTe = "exists (select 1 from kaldo_ven.transportadora t"
                              " where t.id_entidade = e.id_entidade and t.gerar_conhecimento_transporte = 1)";

// Puts the carrier condition where the statement has %1. The condition refers to e.id_entidade, so
// the statement must give kaldo_ven.entidade the alias e.
QString comEmiteCTe(const char *sql)
{
    return QString::fromUtf8(sql).arg(QString::fromUtf8(kEmiteCTe));
}

} // namespace

// Sets up statements and row hooks before the widgets that bind to them. The console is kept in
// m_console only so that FormShow can read its emitter; it may be null.
TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(TF_eDoc *owner) : TF_DetailGrid5(owner), m_console(owner)
{
    setObjectName(QStringLiteral("F_Inutilizacao_CTe"));
    // New rows are started by the dialog itself, in FormShow and novaFaixa, so the command for a
    // new record is taken away from both toolbar and menu.
    ToolBar.SetButtonVisible(B_Novo, false);
    Novo1->setVisible(false);
    Novo1->setEnabled(false);

    // The aliases "Empresa" and "Razão Social" are the key and display names given to
    // SetListSource below and must change together with it. to_char with '09' keeps a place for
    // the sign, so company 1 is listed as "( 01) " followed by its name.
    Q_Empresa.SQL.SetText(QStringLiteral(
        "select codigo_empresa \"Empresa\", '('||to_char(codigo_empresa,'09')||') '||razao_social \"Razão Social\"\n"
        "  from kaldo_fis.empresa\n"
        " where codigo_empresa in (select codigo_empresa from kaldo.empresas_permitidas)\n"
        " order by \"Razão Social\""));
    DS_Empresa.SetDataSet(&Q_Empresa);

    // The dialog gives the id parameter a type but no value, so the query opens empty and serves
    // as the layout of the row to be typed. The joins add nome, which edtEmitenteExit fills for
    // display; the insert below does not write it.
    Q_inutilizacaoCTe.SQL.SetText(QStringLiteral(
        "select i.numero_inicial, i.numero_final, substr(i.motivo, 1, 60) motivo, i.serie, i.data_criacao,\n"
        "       i.numero_protocolo, i.usuario_criacao, i.id_cte_inutilizacao, i.codigo_empresa, em.razao_social,\n"
        "       i.id_entidade_emit, en.nome, kaldo.so_numero(en.cpf_cnpj) cnpj\n"
        "  from kaldo_fis.cte_inutilizacao i\n"
        "  left join kaldo_fis.empresa em on em.codigo_empresa = i.codigo_empresa\n"
        "  left join kaldo_ven.entidade en on en.id_entidade = i.id_entidade_emit\n"
        " where i.id_cte_inutilizacao = :id_cte_inutilizacao"));
    Q_inutilizacaoCTe.ParamByName(QStringLiteral("id_cte_inutilizacao")).SetDataType(TFieldType::ftFloat);
    // Posting keeps the row in memory; it is written only when the cached updates are applied
    // through upd_inutilizacaoCTe. That object has just an insert statement, which suits a row
    // that is always new.
    Q_inutilizacaoCTe.CachedUpdates = true;
    Q_inutilizacaoCTe.UpdateObject = &upd_inutilizacaoCTe;
    // The date and the user come from the database at the moment of the insert, not from the row's
    // own fields.
    upd_inutilizacaoCTe.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.cte_inutilizacao\n"
        "  (id_cte_inutilizacao, serie, numero_inicial, numero_final, data_criacao, usuario_criacao, motivo,\n"
        "   codigo_empresa, numero_protocolo, id_entidade_emit)\n"
        "values (:id_cte_inutilizacao, :serie, :numero_inicial, :numero_final, kaldo.sysdate(), upper(session_user),\n"
        "        :motivo, :codigo_empresa, :numero_protocolo, :id_entidade_emit)"));
    // Both hooks must be in place before FormShow calls Edit, because that call already inserts
    // the first row and needs its id.
    Q_inutilizacaoCTe.AfterInsert = [this](TDataSet &) { Q_inutilizacaoCTeAfterInsert(); };
    Q_inutilizacaoCTe.BeforePost = [this](TDataSet &) { Q_inutilizacaoCTeBeforePost(); };
    DS_inutilizacaoCTe.SetDataSet(&Q_inutilizacaoCTe);

    // Ranges without a protocol stay out of the list. The id breaks ties between ranges created at
    // the same moment, newest first.
    Q_Inutilizacoes.SQL.SetText(QStringLiteral(
        "select i.*, substr(i.motivo, 1, 250) motivo_formatado\n"
        "  from kaldo_fis.cte_inutilizacao i\n"
        " where i.numero_protocolo is not null\n"
        "   and i.id_entidade_emit = :id_entidade_emit\n"
        " order by i.data_criacao desc, i.id_cte_inutilizacao desc"));
    // atualizaGrid may pass a null here, which carries no type of its own, so the type is fixed in
    // advance.
    Q_Inutilizacoes.ParamByName(QStringLiteral("id_entidade_emit")).SetDataType(TFieldType::ftFloat);
    DS_Inutilizacoes.SetDataSet(&Q_Inutilizacoes);

    Q_BuscaEntidade.SQL.SetText(QStringLiteral(
        "select kaldo.so_numero(e.cpf_cnpj) cnpj, e.nome from kaldo_ven.entidade e where e.id_entidade = :id_entidade"));
    // The three emitter statements share one carrier condition, so the picker cannot offer an
    // entity that the look-ups by id or by code would then reject.
    Q_EmitentePesquisa.SQL.SetText(comEmiteCTe(
        "select e.codigo_entidade \"Emitente\", e.nome \"Razão Social\", e.id_entidade\n"
        "  from kaldo_ven.entidade e\n"
        " where %1\n"
        " order by e.nome"));
    Q_EmitentePorId.SQL.SetText(comEmiteCTe(
        "select e.codigo_entidade, e.nome \"Razão Social\", e.id_entidade\n"
        "  from kaldo_ven.entidade e\n"
        " where e.id_entidade = :id_entidade and %1"));
    Q_EmitentePorCodigo.SQL.SetText(comEmiteCTe(
        "select e.codigo_entidade \"Emitente\", e.nome \"Razão Social\", e.id_entidade\n"
        "  from kaldo_ven.entidade e\n"
        " where e.codigo_entidade = :codigo_entidade and %1"));
    // Finds the carrier entity that is the company itself, by comparing both tax ids after
    // kaldo.so_numero. Here the entity's alias is en, so the carrier condition is written out
    // instead of coming from comEmiteCTe. Several entities may match; the order makes the lowest
    // id the first row, the one setarEmitenteDefault reads.
    Q_EmitenteEmpresa.SQL.SetText(QStringLiteral(
        "select e.codigo_empresa, en.id_entidade, en.codigo_entidade\n"
        "  from kaldo_fis.empresa e, kaldo_ven.entidade en\n"
        " where kaldo.so_numero(e.cgc) = kaldo.so_numero(en.cpf_cnpj)\n"
        "   and exists (select 1 from kaldo_ven.transportadora t\n"
        "                where t.id_entidade = en.id_entidade and t.gerar_conhecimento_transporte = 1)\n"
        "   and e.codigo_empresa = :codigo_empresa\n"
        " order by en.id_entidade"));
    // Settings belong to the company while the CNPJ belongs to the emitter, and nothing joins the
    // two but the parameters. The result is therefore empty when the company has no settings row
    // and also when the entity is not found.
    Q_ParametrosInutilizacao.SQL.SetText(QStringLiteral(
        "select to_char(kaldo.sysdate(), 'YY') ano, p.edoc_usuario, p.edoc_host, p.edoc_porta, p.edoc_grupo,\n"
        "       p.edoc_senha, kaldo.so_numero(ent.cpf_cnpj) cnpj\n"
        "  from kaldo_nfe.parametros p, kaldo_fis.empresa e, kaldo_ven.entidade ent\n"
        " where p.codigo_empresa = e.codigo_empresa\n"
        "   and p.codigo_empresa = :codigo_empresa\n"
        "   and ent.id_entidade = :id_entidade"));

    // The dialog's traces hide the whole credential cookie, as the console's.
    IdHTTP1.trace = [](const QString &linha) { qCDebug(lcManagerHttp).noquote() << linha; };

    // The labels are created without text; retranslate gives them their captions, at the end of
    // the constructor and again on each language change.
    auto *coluna = new QVBoxLayout(Client());
    auto *painel = new QGridLayout;
    coluna->addLayout(painel);
    auto rotulo = [this] { return new QLabel(Client()); };
    m_rotuloEmpresa = rotulo();
    m_rotuloEmitente = rotulo();
    m_rotuloSerie = rotulo();
    m_rotuloInicial = rotulo();
    m_rotuloFinal = rotulo();
    m_rotuloMotivo = rotulo();

    // Gets a list source but no data source, so choosing a company does not touch the row.
    // inutiliza copies the choice into codigo_empresa later.
    DBLookupComboBox1 = new TListaEmpresas(Client());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetListSource(&DS_Empresa, QStringLiteral("Empresa"), QStringLiteral("Razão Social"));
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, Guard([this] { DBLookupComboBox1CloseUp(); }));

    edtEmitente = new TNumEdit(Client());
    edtEmitente->setObjectName(QStringLiteral("edtEmitente"));
    edtEmitente->SetDecimals(0);
    edtEmitente->SetShowSeparator(true);
    edtEmitente->SetAlignment(Qt::AlignRight);
    // Leaving the edit resolves the code, so code, label, row and list agree again once the focus
    // moves on.
    edtEmitente->OnExit = [this](QWidget &) { edtEmitenteExit(); };
    edtEmitente->installEventFilter(this);
    sbEmitente = new QToolButton(Client());
    sbEmitente->setObjectName(QStringLiteral("sbEmitente"));
    sbEmitente->setText(QStringLiteral("..."));
    connect(sbEmitente, &QToolButton::clicked, this, Guard([this] { sbEmitenteClick(); }));
    lblEmitente = new QLabel(Client());
    lblEmitente->setObjectName(QStringLiteral("lblEmitente"));

    // Binds each edit to a field of the row being typed. The field names must exist in the select
    // of Q_inutilizacaoCTe.
    auto edit = [this](const char *nome, const char *campo) {
        auto *e = new TDBEdit(Client());
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(&DS_inutilizacaoCTe);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    DBEdit1 = edit("DBEdit1", "SERIE");
    DBEdit2 = edit("DBEdit2", "NUMERO_INICIAL");
    DBEdit3 = edit("DBEdit3", "NUMERO_FINAL");
    DBEdit4 = edit("DBEdit4", "MOTIVO");
    // The width of the row's reason.
    DBEdit4->setMaxLength(60);

    painel->addWidget(m_rotuloEmpresa, 0, 0);
    painel->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    painel->addWidget(m_rotuloEmitente, 1, 0);
    painel->addWidget(edtEmitente, 1, 1);
    painel->addWidget(sbEmitente, 1, 2);
    painel->addWidget(lblEmitente, 1, 3);
    painel->addWidget(m_rotuloSerie, 2, 0);
    painel->addWidget(DBEdit1, 2, 1);
    painel->addWidget(m_rotuloInicial, 3, 0);
    painel->addWidget(DBEdit2, 3, 1);
    painel->addWidget(m_rotuloFinal, 4, 0);
    painel->addWidget(DBEdit3, 4, 1);
    painel->addWidget(m_rotuloMotivo, 5, 0);
    painel->addWidget(DBEdit4, 5, 1, 1, 3);

    DBGrid1 = new TDBGrid(Client());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    // The order of these seven columns is the order of the captions in retranslate, which reaches
    // them by index.
    for (const char *campo : {"SERIE", "NUMERO_INICIAL", "NUMERO_FINAL", "MOTIVO_FORMATADO", "DATA_CRIACAO",
                              "NUMERO_PROTOCOLO", "USUARIO_CRIACAO"})
        DBGrid1->AddColumn(QString::fromLatin1(campo));
    // The reason, up to 250 characters, takes what the other columns leave
    // and wraps, so the protocol, the date and the user show whole.
    DBGrid1->SetFillColumn(DBGrid1->ColumnByFieldName(QStringLiteral("MOTIVO_FORMATADO")),
                           DBGrid1->fontMetrics().averageCharWidth() * 20);
    DBGrid1->SetDataSource(&DS_Inutilizacoes);
    coluna->addWidget(DBGrid1, 1);
    // Must come last: it writes to the labels and to the grid's columns, which have to exist by
    // then.
    retranslate();
}

void TF_Inutilizacao_CTe::retranslate()
{
    SetCaption(tr("Inutilização CTe"));
    B_Grava->setText(tr("&Inutilizar"));
    B_Grava->setToolTip(tr("Inutiliza faixa de numeração"));
    m_rotuloEmpresa->setText(tr("Empresa"));
    m_rotuloEmitente->setText(tr("Emitente"));
    m_rotuloSerie->setText(tr("Série"));
    m_rotuloInicial->setText(tr("Faixa Inicial"));
    m_rotuloFinal->setText(tr("Faixa Final"));
    m_rotuloMotivo->setText(tr("Motivo"));
    // Caption i goes to column i as added in the constructor; the fourth, "Motivo", heads
    // MOTIVO_FORMATADO. A column added or moved there needs the same change here.
    const QStringList titulos = {tr("Série"), tr("Faixa Inicial"), tr("Faixa Final"), tr("Motivo"),
                                 tr("Data"),  tr("Protocolo"),     tr("Usuário")};
    for (int i = 0; i < titulos.size(); ++i)
        DBGrid1->Columns(i)->SetCaption(titulos.at(i));
}

void TF_Inutilizacao_CTe::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

double TF_Inutilizacao_CTe::empresaSelecionada() const
{
    return VariantText::AsFloat(DBLookupComboBox1->KeyValue());
}

// Prepares one session in a fixed order: the empty row query, the company list, the current
// company's selection, the new row and then the emitter. The emitter comes last because it writes
// into the row and, for the default, needs the selected company.
void TF_Inutilizacao_CTe::FormShow()
{
    TF_DetailGrid5::FormShow();
    Q_inutilizacaoCTe.Close();
    Q_inutilizacaoCTe.Open();
    Q_Empresa.Close();
    Q_Empresa.Open();
    DBLookupComboBox1->ReloadList();
    const QVariant empresa = EmpresaAtual();
    const QString chave = VariantText::AsString(empresa);
    int indice = -1;
    // Compares keys as text, so a number and a string holding the same company still match. It
    // stops at the first match; a current company that is not in the permitted list leaves the
    // index at -1, with nothing selected.
    for (int i = 0; i < DBLookupComboBox1->count() && indice < 0; ++i) {
        if (VariantText::AsString(DBLookupComboBox1->itemData(i)) == chave)
            indice = i;
    }
    DBLookupComboBox1->setCurrentIndex(indice);
    // The empty query starts a new row, which gets its id.
    Q_inutilizacaoCTe.Edit();
    const double emitente = m_console ? m_console->Emitente_CTe : 0;
    // With no console, or no emitter on it, the company's own carrier is proposed. Otherwise the
    // console's value goes into the edit as an entity code and is resolved like a typed one, and
    // the focus moves on to the series.
    if (emitente <= 0) {
        setarEmitenteDefault();
    } else {
        edtEmitente->SetValue(emitente);
        edtEmitenteExit();
        DBEdit1->setFocus();
    }
}

// Looks for the selected company's own carrier entity and proposes it as emitter. EmitenteDefault
// is reset first, so the early return for a company without one leaves it at 0, which
// Q_inutilizacaoCTeBeforePost relies on.
void TF_Inutilizacao_CTe::setarEmitenteDefault()
{
    EmitenteDefault = 0;
    Q_EmitenteEmpresa.Close();
    Q_EmitenteEmpresa.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresaSelecionada());
    Q_EmitenteEmpresa.Open();
    if (Q_EmitenteEmpresa.IsEmpty())
        return;
    // Edit is called only when the row is not already being edited. On an empty query it starts a
    // new row and so draws a new id.
    if (!Q_inutilizacaoCTe.Editing())
        Q_inutilizacaoCTe.Edit();
    const double id = Q_EmitenteEmpresa.FieldByName(QStringLiteral("id_entidade")).AsFloat();
    Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_entidade_emit")).SetAsFloat(id);
    EmitenteDefault = id;
    // A code already in the edit stands; only an empty or zero one is replaced. edtEmitenteExit
    // then resolves whatever the edit holds, so its result is what the row keeps.
    if (edtEmitente->Value() == 0)
        edtEmitente->SetValue(Q_EmitenteEmpresa.FieldByName(QStringLiteral("codigo_entidade")).AsFloat());
    edtEmitenteExit();
}

// Turns the code in the edit into the row's emitter. The code is looked up among carriers that
// issue CT-e; the id found goes into the row, the name is read back from that id, and the list is
// reloaded for it.
void TF_Inutilizacao_CTe::edtEmitenteExit()
{
    const double codigo = edtEmitente->Value();
    if (codigo != 0) {
        const QVariant nome = BuscaCampo(QStringLiteral("KALDO_VEN.ENTIDADE ETD, KALDO_VEN.TRANSPORTADORA TR"),
                                         QStringLiteral("ETD.NOME"), QStringLiteral("ETD.CODIGO_ENTIDADE"),
                                         QStringLiteral("ETD.ID_ENTIDADE = TR.ID_ENTIDADE AND "
                                                        "TR.GERAR_CONHECIMENTO_TRANSPORTE = 1"),
                                         codigo);
        lblEmitente->setText(VariantText::AsString(nome));
    }
    Q_EmitentePorCodigo.Close();
    // The edit delivers a double, so the code is rounded to a whole number before it is compared
    // with codigo_entidade.
    Q_EmitentePorCodigo.ParamByName(QStringLiteral("codigo_entidade")).SetAsLargeInt(qRound64(codigo));
    Q_EmitentePorCodigo.Open();
    if (!Q_inutilizacaoCTe.Editing())
        Q_inutilizacaoCTe.Edit();
    TField &emitente = Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_entidade_emit"));
    // An unknown code, or one of an entity that does not issue CT-e, clears the emitter.
    // faixaVerificada later reports this as temEmitente false.
    if (Q_EmitentePorCodigo.IsEmpty())
        emitente.Clear();
    else
        emitente.SetValue(Q_EmitentePorCodigo.FieldValues(QStringLiteral("id_entidade")));
    // The name is taken from the id now in the row, not from the typed code, so the label is blank
    // whenever the row has no emitter.
    const QVariant nome = emitente.IsNull() ? QVariant()
                                            : BuscaCampo(QStringLiteral("KALDO_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                                         QStringLiteral("ID_ENTIDADE"), QString(), emitente.Value());
    Q_inutilizacaoCTe.FieldByName(QStringLiteral("nome")).SetValue(nome);
    lblEmitente->setText(VariantText::AsString(nome));
    atualizaGrid();
}

// The picker returns an id_entidade, while the edit shows a codigo_entidade. The id is therefore
// translated through Q_EmitentePorId, and edtEmitenteExit resolves the resulting code once more. A
// cancelled search, or no search window at all, gives null and just resolves the code already
// there.
void TF_Inutilizacao_CTe::sbEmitenteClick()
{
    edtEmitente->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5 ? F_PesquisaGlobal5->Open(Q_EmitentePesquisa.SQL.Text(), 3, 2, 3,
                                                                           pgWordSearch, QString())
                                                 : QVariant();
    if (!VariantText::IsNull(escolhido)) {
        if (!Q_inutilizacaoCTe.Editing())
            Q_inutilizacaoCTe.Edit();
        Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_entidade_emit")).SetValue(escolhido);
        Q_EmitentePorId.Close();
        Q_EmitentePorId.ParamByName(QStringLiteral("id_entidade")).SetAsLargeInt(VariantText::AsLargeInt(escolhido));
        Q_EmitentePorId.Open();
        if (!Q_EmitentePorId.IsEmpty())
            edtEmitente->SetValue(Q_EmitentePorId.FieldByName(QStringLiteral("codigo_entidade")).AsFloat());
    }
    edtEmitenteExit();
}

void TF_Inutilizacao_CTe::edtEmitenteKeyDown(int key)
{
    if (key == Qt::Key_F3)
        sbEmitente->click();
}

bool TF_Inutilizacao_CTe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtEmitente && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        Guarded([this, key] { edtEmitenteKeyDown(key); });
        // F3 has been handled and goes no further; any other key continues to the edit.
        if (key == Qt::Key_F3)
            return true;
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

void TF_Inutilizacao_CTe::DBLookupComboBox1CloseUp()
{
    // The list is refreshed for the emitter in the row first, because setarEmitenteDefault returns
    // without touching it when the company has no carrier of its own.
    atualizaGrid();
    setarEmitenteDefault();
}

// Reloads the voided ranges for the emitter in the row. A null emitter is passed as null, which
// equals no id in SQL, so the list is empty rather than showing every carrier's ranges.
void TF_Inutilizacao_CTe::atualizaGrid()
{
    Q_Inutilizacoes.Close();
    const TField &emitente = Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_entidade_emit"));
    TParam &p = Q_Inutilizacoes.ParamByName(QStringLiteral("id_entidade_emit"));
    if (emitente.IsNull())
        p.SetValue(QVariant());
    else
        p.SetAsFloat(emitente.AsFloat());
    Q_Inutilizacoes.Open();
}

// The id is drawn when the row starts, not when it is saved. A row given up without a voiding has
// used its number, so gaps in the ids are normal.
void TF_Inutilizacao_CTe::Q_inutilizacaoCTeAfterInsert()
{
    Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_cte_inutilizacao"))
        .SetAsFloat(ProximoSequencial(QStringLiteral("kaldo_fis.sq_cte_inutilizacao")));
}

// Runs after inutiliza has filled codigo_empresa. With EmitenteDefault at 0 the company is removed
// again, so the range is stored under its emitter alone.
void TF_Inutilizacao_CTe::Q_inutilizacaoCTeBeforePost()
{
    if (EmitenteDefault == 0)
        Q_inutilizacaoCTe.FieldByName(QStringLiteral("codigo_empresa")).Clear();
}

void TF_Inutilizacao_CTe::B_GravaClick()
{
    // The range is checked first: the clerk confirms only a range that can
    // be voided, named in the question.
    if (MessageDlg(PerguntaInutilizacao(faixaVerificada()), TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
        inutiliza();
}

// Collects the typed values and has them checked by VerificaFaixaInutilizacao. A refusal shows its
// text and leaves by Abort, so callers continue only with an accepted range and need no test of
// their own.
TFaixaInutilizacao TF_Inutilizacao_CTe::faixaVerificada()
{
    // Moves text still sitting in the focused edit into the row; without it the last value typed
    // could be missing from the check.
    Q_inutilizacaoCTe.UpdateRecord();
    if (!Q_inutilizacaoCTe.Editing())
        Q_inutilizacaoCTe.Edit();
    TFaixaInutilizacao faixa = FaixaDaLinha(Q_inutilizacaoCTe, DigitosNumeroDocumentoFiscal);
    faixa.temEmitente = !Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_entidade_emit")).IsNull();
    // The reason is taken from the edit as typed, replacing whatever FaixaDaLinha read from the
    // row.
    faixa.motivo = DBEdit4->text();
    bool aviso = false;
    const QString recusa = VerificaFaixaInutilizacao(faixa, &aviso);
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, aviso ? TMsgDlgType::mtWarning : TMsgDlgType::mtError, mbOK);
        Abort();
    }
    return faixa;
}

// Checks the range itself, so a call that does not come from B_GravaClick is covered too. The
// series, numbers and reason sent are those of this second check.
void TF_Inutilizacao_CTe::inutiliza()
{
    const TFaixaInutilizacao faixa = faixaVerificada();
    const double empresa = empresaSelecionada();
    QString numeroInicial, numeroFinal, serie, motivo;
    try {
        Q_inutilizacaoCTe.FieldByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
        numeroInicial = faixa.numeroInicial;
        numeroFinal = faixa.numeroFinal;
        serie = faixa.serie;
        motivo = faixa.motivo;
    } catch (const EAbort &) {
        // An abort has already been explained to the user, so it passes unchanged instead of being
        // wrapped in a second message.
        throw;
    } catch (const std::exception &e) {
        throw Exception(tr("Problemas ao Inutilizar numeração!") + QLatin1Char('\r') + MessageOf(e));
    }
    // Stands outside the try because inutilizarFaixaCTe shows its own errors.
    inutilizarFaixaCTe(numeroInicial, numeroFinal, motivo, serie, empresa);
}

// Loads settings and CNPJ, configures the client, then lets InutilizaFaixa send the range.
// Ordinary exceptions end in a message box here, so the caller sees a normal return; only aborts
// travel further.
void TF_Inutilizacao_CTe::inutilizarFaixaCTe(const QString &numeroInicial, const QString &numeroFinal,
                                             const QString &motivo, const QString &serie, double empresa)
{
    try {
        const TField &emitente = Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_entidade_emit"));
        Q_ParametrosInutilizacao.Close();
        Q_ParametrosInutilizacao.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
        Q_ParametrosInutilizacao.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(emitente.AsFloat());
        Q_ParametrosInutilizacao.Open();
        // Returns before anything is sent and without novaFaixa, so the typed range stays in the
        // dialog.
        if (Q_ParametrosInutilizacao.IsEmpty()) {
            MessageDlg(tr("Parâmetros não cadastrados para empresa ") + QString::number(qRound64(empresa))
                           + tr("! Por Favor verifique!"),
                       TMsgDlgType::mtError, mbOK);
            return;
        }
        Q_BuscaEntidade.Close();
        Q_BuscaEntidade.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(emitente.AsFloat());
        Q_BuscaEntidade.Open();
        const QString cnpj = Q_BuscaEntidade.FieldByName(QStringLiteral("cnpj")).AsString();

        // The cookie of the manager with the emitter's CNPJ; this request
        // uses no delimiter.
        ManagerSettings s;
        const TQuery &p = Q_ParametrosInutilizacao;
        s.edoc_host = p.FieldValues(QStringLiteral("edoc_host"));
        s.edoc_porta = p.FieldValues(QStringLiteral("edoc_porta"));
        s.edoc_grupo = p.FieldValues(QStringLiteral("edoc_grupo"));
        s.edoc_usuario = p.FieldValues(QStringLiteral("edoc_usuario"));
        s.edoc_senha = p.FieldValues(QStringLiteral("edoc_senha"));
        s.edoc_delimitador = QStringLiteral("|");
        s.cnpj = cnpj;
        // The client needs the settings before its address is read and before the road below uses
        // it.
        IdHTTP1.configurar(s, cnpj);
        ServerURL = IdHTTP1.ServerURL();

        // Filled by position: first number, last number, series, reason. The list handed to
        // TextoFaixaJaInutilizada begins with the series instead, so the two must not be swapped.
        TFaixaInutilizacao faixa{numeroInicial, numeroFinal, serie, motivo, true};
        const QString ano = QString::number(p.FieldByName(QStringLiteral("ano")).AsString().toInt());
        // Through the road, each exchange logged under the range; a range
        // is the emitter's.
        TRotaDocumento rota(IdHTTP1, TiposDocumento::CTe());
        // Tells InutilizaFaixa which table, id column and sequence belong to these ranges, and who
        // owns them. The owner's value goes in as text, a whole number without decimals.
        TTabelaFaixas tabela;
        tabela.tabela = QStringLiteral("kaldo_fis.cte_inutilizacao");
        tabela.colunaId = QStringLiteral("id_cte_inutilizacao");
        tabela.sequencia = QStringLiteral("kaldo_fis.sq_cte_inutilizacao");
        tabela.dono = {{QStringLiteral("id_entidade_emit"), QString::number(emitente.AsLargeInt())}};
        // The function passed last pulls the protocol out of an answer with the same reader that
        // validaRetornoInutilizacao uses for the message.
        const TInutilizacaoFaixa r =
            InutilizaFaixa(rota, Q_inutilizacaoCTe, tabela, CamposInutilizacao(ano, cnpj, faixa), true,
                           [](const QString &resposta) { return LerRetornoInutilizacao(resposta).protocolo; });
        // The range had been voided before: its protocol is shown and a new row begins. The two
        // globals keep the values of the last voiding that went through here.
        if (r.desfecho == TDesfechoInutilizacao::JaInutilizada) {
            MessageDlg(TextoFaixaJaInutilizada({serie, numeroInicial, numeroFinal}, r.protocolo),
                       TMsgDlgType::mtWarning, mbOK);
            novaFaixa();
            return;
        }
        validaRetornoInutilizacao(r.resposta);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MessageDlg(tr("Problemas ao inutilizar faixa de numeração!") + QLatin1Char('\r') + MessageOf(e), TMsgDlgType::mtError, mbOK);
    }
}

void TF_Inutilizacao_CTe::validaException(const QString &retorno)
{
    ValidaExceptionInutilizacao(retorno);
}

// Stores protocol and message, then starts the next row before showing the box, so the dialog is
// already prepared when the user closes it.
void TF_Inutilizacao_CTe::validaRetornoInutilizacao(const QString &retorno)
{
    const TRetornoInutilizacao lido = LerRetornoInutilizacao(retorno);
    setarProtocolo(lido.protocolo);
    setarRetorno(lido.mensagem);
    novaFaixa();
    MessageDlg(RetornoEdoc, TMsgDlgType::mtInformation, mbOK);
    // Reopens with the emitter parameter left by the last atualizaGrid. Calling atualizaGrid here
    // would read the fresh row, whose emitter is null, and empty the list.
    Q_Inutilizacoes.Close();
    Q_Inutilizacoes.Open();
}

void TF_Inutilizacao_CTe::novaFaixa()
{
    // A fresh row for the next range: no series, numbers, reason, company
    // or emitter.
    Q_inutilizacaoCTe.Close();
    // The row's id parameter still has no value from the dialog, so reopening gives an empty query
    // again and the Edit after it inserts.
    Q_inutilizacaoCTe.Open();
    Q_inutilizacaoCTe.Edit();
}

void TF_Inutilizacao_CTe::setarProtocolo(const QString &numero_protocolo)
{
    ProtocoloInutilizacaoCTe = numero_protocolo;
}

void TF_Inutilizacao_CTe::setarRetorno(const QString &retorno_edoc)
{
    RetornoEdoc = retorno_edoc;
}
