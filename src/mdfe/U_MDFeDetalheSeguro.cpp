/*
 * Edits one insurance row together with its list of endorsement numbers, kept in a second table
 * that refers to it by ID_MDFE_SEGURO. The insurance row lives in the dataset given through
 * SetDataSource, while Q_Averbacao is owned by the dialog and reopened for the current row on each
 * show. The list buttons first save an insurance row that is still being inserted. A posted
 * endorsement is checked, written at once and then worked into the header's
 * INFORMACAO_COMPLEMENTAR, which needs SetCabecalho; a deletion is also written at once but leaves
 * that text alone.
 */
#include "mdfe/U_MDFeDetalheSeguro.h"

#include "framework/U_CaixaAlta.h"
#include "mdfe/core/ComercialMDFe.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TF_MDFeDetalheSeguro *F_MDFeDetalheSeguro = nullptr;

TF_MDFeDetalheSeguro::TF_MDFeDetalheSeguro(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_MDFeDetalheSeguro"));
    auto *coluna = new QVBoxLayout(Client());
    auto *form = new QFormLayout;
    coluna->addLayout(form);

    // The number is what gets stored, and the texts are not unique: 1 and 4 read the same, and so
    // do 2 and 5. A code can therefore not be found back from its text.
    Q_Responsavel.SQL.SetText(QStringLiteral(
        "select 1 codigo, 'Emitente do MDF-e' descricao from dual union all\n"
        "select 2, 'Tomador de Serviço' from dual union all\n"
        "select 4, 'Emitente do MDF-e' from dual union all\n"
        "select 5, 'Tomador de Serviço' from dual order by 1"));
    DS_Responsavel.SetDataSet(&Q_Responsavel);
    lcbResponsavelSeguro = new TDBLookupComboBox(Client());
    lcbResponsavelSeguro->setObjectName(QStringLiteral("lcbResponsavelSeguro"));
    lcbResponsavelSeguro->SetDataField(QStringLiteral("RESPONSAVEL_SEGURO"));
    lcbResponsavelSeguro->SetListSource(&DS_Responsavel, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    auto edit = [this](const char *nome, const char *campo) {
        auto *e = new TDBEdit(Client());
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataField(QString::fromLatin1(campo));
        CaixaAlta(e);
        return e;
    };
    edtSeguradora = edit("edtSeguradora", "NOME_SEGURADORA");
    edtNumeroApolice = edit("edtNumeroApolice", "NUMERO_APOLICE");
    DBEditcnpjresp = edit("DBEditcnpjresp", "CNPJ_RESPONSAVEL");
    DBEdit1 = edit("DBEdit1", "CNPJ_SEGURADORA");
    // Labels are stored in the order of this list and retranslate gives them their text by
    // position, so a field added or moved here needs the same change there.
    for (QWidget *w : std::initializer_list<QWidget *>{lcbResponsavelSeguro, edtSeguradora, edtNumeroApolice,
                                                       DBEditcnpjresp, DBEdit1}) {
        auto *rotulo = new QLabel(Client());
        m_rotulos << rotulo;
        form->addRow(rotulo, w);
    }

    m_grupo = new QLabel(Client());
    coluna->addWidget(m_grupo);
    Q_Averbacao.SQL.SetText(QStringLiteral(
        "select * from kaldo_fis.mdfe_seguro_averbacao where id_mdfe_seguro = :id_mdfe_seguro\n"
        " order by id_mdfe_seguro_averbacao"));
    // With cached updates, Post and Delete change only the local rows; the statements below run
    // when confirmarAverbacoes applies them. The old_ parameters carry the key as it was read.
    Q_Averbacao.CachedUpdates = true;
    Q_Averbacao.UpdateObject = &Upd_Averbacao;
    Upd_Averbacao.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_seguro_averbacao (id_mdfe_seguro_averbacao, id_mdfe_seguro, numero_averbacao)\n"
        "values (:id_mdfe_seguro_averbacao, :id_mdfe_seguro, :numero_averbacao)"));
    Upd_Averbacao.ModifySQL.SetText(QStringLiteral(
        "update kaldo_fis.mdfe_seguro_averbacao set numero_averbacao = :numero_averbacao\n"
        " where id_mdfe_seguro_averbacao = :old_id_mdfe_seguro_averbacao"));
    Upd_Averbacao.DeleteSQL.SetText(QStringLiteral(
        "delete from kaldo_fis.mdfe_seguro_averbacao where id_mdfe_seguro_averbacao = :old_id_mdfe_seguro_averbacao"));
    Q_Averbacao.AfterInsert = [this](TDataSet &) { Q_AverbacaoAfterInsert(); };
    Q_Averbacao.BeforePost = [this](TDataSet &) { Q_AverbacaoBeforePost(); };
    Q_Averbacao.AfterPost = [this](TDataSet &) { Q_AverbacaoAfterPost(); };
    Q_Averbacao.AfterDelete = [this](TDataSet &) { Q_AverbacaoAfterDelete(); };
    DS_Averbacao.SetDataSet(&Q_Averbacao);
    GridAverbacao = new TDBGrid(Client());
    GridAverbacao->setObjectName(QStringLiteral("GridAverbacao"));
    GridAverbacao->SetDataSource(&DS_Averbacao);
    GridAverbacao->AddColumn(QStringLiteral("NUMERO_AVERBACAO"), tr("Número Averbação"), 200);
    coluna->addWidget(GridAverbacao);
    auto *botoes = new QHBoxLayout;
    SpeedButton4 = new QToolButton(Client());
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("+"));
    SpeedButton3 = new QToolButton(Client());
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("-"));
    botoes->addWidget(SpeedButton4);
    botoes->addWidget(SpeedButton3);
    botoes->addStretch();
    coluna->addLayout(botoes);
    connect(SpeedButton4, &QToolButton::clicked, this, Guard([this] { SpeedButton4Click(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, Guard([this] { SpeedButton3Click(); }));
    retranslate();
}

// Null without a source, or when its dataset is not a TQuery; callers test for it.
TQuery *TF_MDFeDetalheSeguro::seguro() const
{
    return m_seguro ? dynamic_cast<TQuery *>(m_seguro->DataSet()) : nullptr;
}

void TF_MDFeDetalheSeguro::SetDataSource(TDataSource *source)
{
    m_seguro = source;
    lcbResponsavelSeguro->SetDataSource(source);
    for (TDBEdit *e : {edtSeguradora, edtNumeroApolice, DBEditcnpjresp, DBEdit1})
        e->SetDataSource(source);
}

void TF_MDFeDetalheSeguro::SetCabecalho(TDataSet *cabecalho)
{
    m_cabecalho = cabecalho;
}

// The query is closed and opened again because a new id takes effect only on opening. The
// insurance dataset is read only while active.
void TF_MDFeDetalheSeguro::abrirAverbacoes()
{
    Q_Averbacao.Close();
    TQuery *s = seguro();
    const QVariant id = s && s->Active() ? s->FieldValues(QStringLiteral("ID_MDFE_SEGURO")) : QVariant();
    Q_Averbacao.ParamByName(QStringLiteral("id_mdfe_seguro")).SetAsLargeInt(VariantText::AsLargeInt(id));
    Q_Averbacao.Open();
}

void TF_MDFeDetalheSeguro::FormShow()
{
    TF_DetailGrid5::FormShow();
    Q_Responsavel.Close();
    Q_Responsavel.Open();
    lcbResponsavelSeguro->ReloadList();
    abrirAverbacoes();
}

// An endorsement is committed as soon as it is posted, so the insurance row it refers to must be
// stored before. Only a row in dsInsert is saved here; one in edit or browse state is left
// untouched.
void TF_MDFeDetalheSeguro::gravarSeguroEmInsercao()
{
    TQuery *s = seguro();
    if (!s || s->State() != TDataSetState::dsInsert)
        return;
    if (GuardaGravacao)
        GuardaGravacao();
    // Grava saves the dataset in MainTable, so it is pointed at the insurance query first. Edit
    // then keeps the row open for typing, and a second click finds dsEdit and does not save again.
    MainTable = s;
    Grava();
    s->Edit();
}

void TF_MDFeDetalheSeguro::SpeedButton4Click()
{
    gravarSeguroEmInsercao();
    if (GuardaGravacao)
        GuardaGravacao();
    // Append fires Q_AverbacaoAfterInsert, which fills the keys; nothing is written until the new
    // row is posted.
    Q_Averbacao.Append();
}

void TF_MDFeDetalheSeguro::SpeedButton3Click()
{
    gravarSeguroEmInsercao();
    if (Q_Averbacao.IsEmpty())
        return;
    if (GuardaGravacao)
        GuardaGravacao();
    // Takes effect at once: AfterDelete writes and commits the deletion, without waiting for the
    // dialog's save button.
    Q_Averbacao.Delete();
}

// The insert statement takes both keys from the row, so they are set as soon as it exists. The
// sequence number is drawn even if the row is then cancelled, so ids can have gaps.
void TF_MDFeDetalheSeguro::Q_AverbacaoAfterInsert()
{
    TQuery seq;
    seq.SQL.SetText(QStringLiteral("select nextval('kaldo_fis.sq_mdfe_seguro_averbacao')"));
    seq.Open();
    Q_Averbacao.FieldByName(QStringLiteral("ID_MDFE_SEGURO_AVERBACAO")).SetValue(seq.Fields(0).Value());
    if (TQuery *s = seguro())
        Q_Averbacao.FieldByName(QStringLiteral("ID_MDFE_SEGURO")).SetValue(s->FieldValues(QStringLiteral("ID_MDFE_SEGURO")));
}

void TF_MDFeDetalheSeguro::Q_AverbacaoBeforePost()
{
    // ValidarAverbacao returns a text only when it refuses the number. Abort then stops the post,
    // so AfterPost and its commit do not run.
    if (const auto texto = ComercialMDFe::ValidarAverbacao(Q_Averbacao.FieldValues(QStringLiteral("NUMERO_AVERBACAO")))) {
        MessageDlg(*texto, TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
}

// Each endorsement is its own transaction: nothing else pending is
// committed with it.
void TF_MDFeDetalheSeguro::confirmarAverbacoes()
{
    TDatabase &db = Q_Averbacao.Database();
    TTransaction transacao(db);
    Q_Averbacao.ApplyUpdates();
    transacao.Commit();
    // The cache is cleared only after the commit. If ApplyUpdates or Commit throws, this line is
    // not reached and the change stays pending.
    Q_Averbacao.CommitUpdates();
}

void TF_MDFeDetalheSeguro::Q_AverbacaoAfterPost()
{
    // Stored first, so a failed write leaves the header text unchanged.
    confirmarAverbacoes();
    if (!m_cabecalho)
        return;
    TField &info = m_cabecalho->FieldByName(QStringLiteral("INFORMACAO_COMPLEMENTAR"));
    const QString novo = ComercialMDFe::InformacaoComAverbacao(info.AsString(),
                                                               Q_Averbacao.FieldValues(QStringLiteral("NUMERO_AVERBACAO")));
    // An unchanged text returns here, so the header is not put into edit state for nothing. A
    // changed one is only set in the field, not posted.
    if (novo == info.AsString())
        return;
    if (!m_cabecalho->Editing())
        m_cabecalho->Edit();
    info.SetValue(novo);
}

void TF_MDFeDetalheSeguro::Q_AverbacaoAfterDelete()
{
    confirmarAverbacoes();
}

// The insurance row is saved by the base before a pending endorsement is posted, since the
// endorsement refers to it. That Post runs the same check, commit and header update as one made in
// the grid.
void TF_MDFeDetalheSeguro::B_GravaClick()
{
    TF_DetailGrid5::B_GravaClick();
    if (Q_Averbacao.Editing())
        Q_Averbacao.Post();
}

void TF_MDFeDetalheSeguro::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

void TF_MDFeDetalheSeguro::retranslate()
{
    SetCaption(tr("Detalhe Seguro"));
    const QStringList textos{tr("Responsável Seguro"), tr("Nome Seguradora"), tr("Número Apólice"),
                             tr("CNPJ Responsável"), tr("CNPJ Seguradora")};
    // Five labels take five texts. The index is not checked against textos, so a sixth label needs
    // a sixth text.
    for (int i = 0; i < m_rotulos.size(); ++i)
        m_rotulos[i]->setText(textos[i]);
    m_grupo->setText(tr("Averbação"));
    SpeedButton4->setToolTip(tr("Inclui Percurso"));
    SpeedButton3->setToolTip(tr("Exclui Percurso"));
}
