/*
 * Runs the window that turns one subject and message into a notification for each ticked
 * recipient. gerenciarNotificacoes stores the process, table and company, then fills the sender
 * box and qryDestinatario, the in-memory dataset behind the grid. On send,
 * alimentarListaNotificacoes combines that dataset, the typed text and listaAnexos into
 * listaNotificacoes, which is validated, used to record addresses and then queued. Attachments
 * live in listaAnexos, and the tree on screen mirrors them by file name. idProcesso decides which
 * type of address is proposed, so it must be set before the grid is filled.
 */
#include "framework/U_Notify.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/Main_StyleRepository.h"
#include "platform/DBCtrls.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ShellService.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The parent widget owns the button, so nothing here deletes it. The caller still has to place it
// in a layout and connect it.
QToolButton *botao(QWidget *pai, const QString &nome, const QString &legenda, const QString &dica = {})
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(legenda);
    b->setToolTip(dica);
    return b;
}

// Used for list keys as well as for display: a key stored through this conversion must also be
// looked up through it, or the two texts may differ.
QString texto(const QVariant &v)
{
    return VariantText::AsString(v);
}

} // namespace

// The datasets and the data source are created in the initialiser list because the body already
// dereferences them to define fields, bind the grid and set the SQL.
TF_Notify::TF_Notify(QWidget *owner)
    : TF_Single_Form5(owner), qryDestinatario(std::make_unique<TMemDataSet>()),
      dsDestinatario(std::make_unique<TDataSource>()), qryRemetente(std::make_unique<TQuery>()),
      qryEntidade(std::make_unique<TQuery>())
{
    setObjectName(QStringLiteral("F_Notify"));
    SetCaption(tr("Notificação"));

    btnEnviar = ToolBar.AddButton(QStringLiteral("btnEnviar"), tr("&Enviar"), tr("Enviar Notificação"));

    lblRemetente = new QLabel(tr("Remetente"), Client());
    cmbRemetente = new QComboBox(Client());
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    lblAssunto = new QLabel(tr("Assunto"), Client());
    edtAssunto = new QLineEdit(Client());
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    btnLocalizarAssunto = botao(Client(), QStringLiteral("btnLocalizarAssunto"), QStringLiteral("..."),
                                tr("Selecionar o Assunto"));
    lblMensagem = new QLabel(tr("Mensagem"), Client());
    meMensagens = new TMemo(Client());
    meMensagens->setObjectName(QStringLiteral("meMensagens"));

    grpDestinatarios = new QFrame(Client());
    grpDestinatarios->setObjectName(QStringLiteral("grpDestinatarios"));
    grpDestinatarios->setFrameShape(QFrame::StyledPanel);
    auto *grpLayout = new QGridLayout(grpDestinatarios);
    grpLayout->addWidget(new QLabel(tr("Destinatários"), grpDestinatarios), 0, 0, 1, 4);
    grdDestinatarios = new TcxGridDBTableView(grpDestinatarios);
    grdDestinatarios->setObjectName(QStringLiteral("grdDestinatarios"));
    btnEmailDestinatario = botao(grpDestinatarios, QStringLiteral("btnEmailDestinatario"), QStringLiteral("@"));
    b_SelecionarTodos = botao(grpDestinatarios, QStringLiteral("b_SelecionarTodos"), tr("Selecionar Todos"));
    b_DesmarcarTodos = botao(grpDestinatarios, QStringLiteral("b_DesmarcarTodos"), tr("Desmarcar Todos"));
    b_InverterSelecao = botao(grpDestinatarios, QStringLiteral("b_InverterSelecao"), tr("Inverter Seleção"));
    grpLayout->addWidget(grdDestinatarios, 1, 0, 1, 4);
    grpLayout->addWidget(btnEmailDestinatario, 2, 0);
    grpLayout->addWidget(b_SelecionarTodos, 2, 1);
    grpLayout->addWidget(b_DesmarcarTodos, 2, 2);
    grpLayout->addWidget(b_InverterSelecao, 2, 3);

    pnlAnexo = new QFrame(Client());
    pnlAnexo->setObjectName(QStringLiteral("pnlAnexo"));
    auto *anexoLayout = new QGridLayout(pnlAnexo);
    anexoLayout->addWidget(new QLabel(tr("Anexo"), pnlAnexo), 0, 0, 1, 2);
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setHeaderLabels({tr("Arquivo"), tr("Tamanho")});
    btnAnexarArquivo = botao(pnlAnexo, QStringLiteral("btnAnexarArquivo"), tr("Anexar Arquivo"));
    btnRemoverAnexo = botao(pnlAnexo, QStringLiteral("btnRemoverAnexo"), tr("Remover Anexo"));
    anexoLayout->addWidget(lvAnexos, 1, 0, 1, 2);
    anexoLayout->addWidget(btnAnexarArquivo, 2, 0);
    anexoLayout->addWidget(btnRemoverAnexo, 2, 1);

    auto *layout = new QGridLayout(Client());
    layout->addWidget(lblRemetente, 0, 0);
    layout->addWidget(cmbRemetente, 0, 1, 1, 2);
    layout->addWidget(lblAssunto, 1, 0);
    layout->addWidget(edtAssunto, 1, 1);
    layout->addWidget(btnLocalizarAssunto, 1, 2);
    layout->addWidget(lblMensagem, 2, 0, 1, 3);
    layout->addWidget(meMensagens, 3, 0, 1, 3);
    layout->addWidget(pnlAnexo, 4, 0, 1, 3);
    layout->addWidget(grpDestinatarios, 5, 0, 1, 3);

    // The order of these fields matters: AppendRecord in alimentarGridDestinatario passes its
    // values by position, and btnEnviarClick reads SELECIONADO as column 0.
    qryDestinatario->FieldDefsAdd(QStringLiteral("SELECIONADO"), TFieldType::ftInteger);
    qryDestinatario->FieldDefsAdd(QStringLiteral("ID_ENTIDADE"), TFieldType::ftFloat);
    qryDestinatario->FieldDefsAdd(QStringLiteral("CODIGO_CLIENTE"), TFieldType::ftFloat);
    qryDestinatario->FieldDefsAdd(QStringLiteral("RAZAO_SOCIAL"), TFieldType::ftString, 200);
    qryDestinatario->FieldDefsAdd(QStringLiteral("EMAIL"), TFieldType::ftString, 2000);
    dsDestinatario->SetDataSet(qryDestinatario.get());
    grdDestinatarios->DataController.SetDataSource(dsDestinatario.get());
    TGridColumn *selecionado = grdDestinatarios->AddColumn(QStringLiteral("SELECIONADO"), QStringLiteral(" "), 24);
    // Ticked is stored as 1 and unticked as 0; the send loop and the selection buttons compare
    // with these same numbers.
    selecionado->SetCheck(1, 0);
    grdDestinatarios->AddColumn(QStringLiteral("CODIGO_CLIENTE"), tr("Código"), 70)->SetReadOnly(true);
    grdDestinatarios->AddColumn(QStringLiteral("RAZAO_SOCIAL"), tr("Razão Social"), 220)->SetReadOnly(true);
    grdDestinatarios->AddColumn(QStringLiteral("EMAIL"), tr("e-mail"), 260);
    // Editing is on for the whole grid, so the read-only flags above are what limit the user to
    // the tick and the address.
    grdDestinatarios->OptionsData.SetEditing(true);

    // ORDEM puts the process's default sender (1) ahead of the addresses of the employee whose
    // user name matches (2). The first entry of the sender box therefore is the process default
    // whenever it is not blank.
    qryRemetente->SQL.SetLines({
        QStringLiteral("SELECT T.* FROM (SELECT 1 ORDEM, REMETENTE_DEFAULT FROM KALDO.PROCESSO_NOTIFICACAO"),
        QStringLiteral("WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO UNION ALL SELECT 2 ORDEM, EM.EMAIL REMETENTE_DEFAULT"),
        QStringLiteral("FROM KALDO_RH.FUNCIONARIO F, KALDO_VEN.ENTIDADE_EMAIL EM WHERE F.ID_ENTIDADE = EM.ID_ENTIDADE"),
        QStringLiteral("AND TRIM(F.USERNAME) = TRIM(:USUARIO)) T ORDER BY T.ORDEM")});
    // The left join returns one row even for an entity with no address, so it still becomes a
    // recipient. An address without a type counts as 'PE'.
    qryEntidade->SQL.SetLines({
        QStringLiteral("select e.codigo_entidade, e.nome, em.email, coalesce(em.tipo_mail, 'PE') tipo_mail"),
        QStringLiteral("  from kaldo_ven.entidade e"),
        QStringLiteral("  left join kaldo_ven.entidade_email em on em.id_entidade = e.id_entidade"),
        QStringLiteral(" where e.id_entidade = :id_entidade"),
        QStringLiteral(" order by em.id_entidade_email")});

    // The lambdas call virtual handlers, so a descendant that overrides one is reached without
    // connecting again.
    connect(btnEnviar, &QToolButton::clicked, this, Guard([this] { btnEnviarClick(); }));
    connect(btnLocalizarAssunto, &QToolButton::clicked, this, Guard([this] { btnLocalizarAssuntoClick(); }));
    connect(btnEmailDestinatario, &QToolButton::clicked, this, Guard([this] { btnEmailDestinatarioClick(); }));
    connect(btnAnexarArquivo, &QToolButton::clicked, this, Guard([this] { btnAnexarArquivoClick(); }));
    connect(btnRemoverAnexo, &QToolButton::clicked, this, Guard([this] { btnRemoverAnexoClick(); }));
    connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this, Guard([this] { lvAnexosDblClick(); }));
    connect(b_SelecionarTodos, &QToolButton::clicked, this, Guard([this] { b_SelecionarTodosClick(); }));
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, Guard([this] { b_DesmarcarTodosClick(); }));
    connect(b_InverterSelecao, &QToolButton::clicked, this, Guard([this] { b_InverterSelecaoClick(); }));
}

// The grid is a child widget, destroyed by the base class only after the members of this class are
// gone. Detaching it here keeps it from reaching a data source and a dataset that no longer exist.
TF_Notify::~TF_Notify()
{
    grdDestinatarios->DataController.SetDataSource(nullptr);
    dsDestinatario->SetDataSet(nullptr);
}

void TF_Notify::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // The search window is one global instance, created by whoever needs it first and reused
    // afterwards; this class does not delete it.
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    grdDestinatarios->SetGridStyleSheet(&Main_StyleRepository().Default);
    // Starts with no attachments; a list that adicionarAnexo had created earlier is replaced here.
    listaAnexos = std::make_unique<TListaObjetos<TAnexo>>();
}

// Rebuilds the tree from listaAnexos, so attachments a caller added through adicionarAnexo, which
// does not touch the tree, appear when the window is shown. Clearing first prevents doubled rows
// on a second showing.
void TF_Notify::FormShow()
{
    TF_Single_Form5::FormShow();
    lvAnexos->clear();
    if (listaAnexos) {
        for (int i = 0; i < listaAnexos->Count(); ++i)
            listaAnexo(*listaAnexos->Objects(i));
    }
}

void TF_Notify::FormDestroy()
{
    TF_Single_Form5::FormDestroy();
    listaAnexos.reset();
}

// Can be called again for another process: the recipients and senders of the previous call are
// discarded first. Subject, message and attachments are left as they are.
void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const QString &tabela,
                                      const TListaObjetos<TEntidade> &ListaEntidade, double vCodigoEmpresa,
                                      bool vExibiListaAnexos)
{
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    // Without the attachment panel the message box grows by 130, from 248 to 378, to use the freed
    // room.
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);

    // alimentarGridDestinatario only appends, so without this the recipients of an earlier call
    // would remain.
    qryDestinatario->EmptyDataSet();
    qryRemetente->Close();
    qryRemetente->ParamByName(QStringLiteral("ID_PROCESSO")).SetAsFloat(idProcesso);
    qryRemetente->ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco().trimmed());
    qryRemetente->Open();
    cmbRemetente->clear();
    for (qryRemetente->First(); !qryRemetente->Eof(); qryRemetente->Next()) {
        const QString remetente = qryRemetente->FieldByName(QStringLiteral("REMETENTE_DEFAULT")).AsString().trimmed();
        // The process may have no default sender and an address may be blank; neither should
        // become an entry.
        if (!remetente.isEmpty())
            cmbRemetente->addItem(remetente);
    }
    // With no sender found the box has no selection, and the notifications then carry an empty
    // sender text.
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);

    // Needs idProcesso, set above, to choose the address type. The list kept next is searched
    // again on send, to give each notification its entity.
    alimentarGridDestinatario(ListaEntidade);
    ListaEntidades = ListaEntidade;
}

// Adds one ticked recipient per entity found and joins its addresses of the process's type with
// semicolons. Rows arrive by id_entidade_email: with type FI and addresses A (PE), B (FI) and C
// (FI), A creates the record with no address, B fills it and C makes it "B;C". An entity the query
// does not find adds nothing.
void TF_Notify::alimentarGridDestinatario(const TListaObjetos<TEntidade> &ListaEntidade)
{
    if (!qryDestinatario->Active())
        qryDestinatario->Open();
    const QString tipo = TipoEmailProcesso(idProcesso);
    for (int i = 0; i < ListaEntidade.Count(); ++i) {
        const QVariant id = ListaEntidade.Objects(i)->idEntidade;
        qryEntidade->Close();
        qryEntidade->ParamByName(QStringLiteral("id_entidade")).SetValue(id);
        qryEntidade->Open();
        bool primeira = true;
        for (qryEntidade->First(); !qryEntidade->Eof(); qryEntidade->Next()) {
            const QString tipoLinha = qryEntidade->FieldByName(QStringLiteral("tipo_mail")).AsString().trimmed();
            const QString email = qryEntidade->FieldByName(QStringLiteral("email")).AsString();
            // When the process has no address type nothing matches, and the recipients start
            // without an address for the user to fill in.
            const bool doTipo = !tipo.isEmpty() && tipoLinha == tipo;
            if (primeira) {
                primeira = false;
                // The first row always creates the record, whatever its type, because code and
                // name come from it. Only the address depends on the type.
                qryDestinatario->AppendRecord({1, VariantText::AsFloat(id),
                                               qryEntidade->FieldByName(QStringLiteral("codigo_entidade")).Value(),
                                               qryEntidade->FieldByName(QStringLiteral("nome")).Value(),
                                               doTipo ? QVariant(email) : QVariant()});
            } else if (doTipo) {
                // Relies on the record appended for this entity still being the current one, so
                // nothing in this loop may move qryDestinatario.
                const QString atual = qryDestinatario->FieldByName(QStringLiteral("EMAIL")).AsString();
                qryDestinatario->Edit();
                qryDestinatario->FieldByName(QStringLiteral("EMAIL"))
                    .SetValue(atual.isEmpty() ? email : atual + QLatin1Char(';') + email);
                qryDestinatario->Post();
            }
        }
        qryEntidade->Close();
    }
    qryDestinatario->First();
}

// Rebuilds listaNotificacoes from the ticked records, so edits made to addresses in the grid are
// what gets sent. Subject, message, sender and attachments are the same for each notification;
// address, name and entity differ. It moves the dataset's cursor and does not restore it.
void TF_Notify::alimentarListaNotificacoes()
{
    listaNotificacoes.Clear();
    for (int i = 0; i < qryDestinatario->RecordCount(); ++i) {
        // Record positions start at 0 here, as in marcaTodos.
        qryDestinatario->SetRecNo(i);
        if (qryDestinatario->FieldByName(QStringLiteral("SELECIONADO")).AsInteger() != 1)
            continue;
        // A new object per recipient is essential: the list holds what was added, and reusing one
        // object would give each entry the data of the last recipient.
        notificacoes = std::make_shared<TNotificacoes>();
        const QVariant id = qryDestinatario->FieldByName(QStringLiteral("ID_ENTIDADE")).Value();
        notificacoes->assunto = edtAssunto->text();
        notificacoes->mensagem = meMensagens->Text();
        notificacoes->remetente = cmbRemetente->currentText();
        notificacoes->destinatario = qryDestinatario->FieldByName(QStringLiteral("EMAIL")).Value();
        notificacoes->tabela = vTabela;
        notificacoes->chave = id;
        notificacoes->nome = qryDestinatario->FieldByName(QStringLiteral("RAZAO_SOCIAL")).Value();
        notificacoes->idProcesso = idProcesso;
        notificacoes->codigoEmpresa = codigoEmpresa;
        if (listaAnexos) {
            for (int a = 0; a < listaAnexos->Count(); ++a)
                notificacoes->ListaAnexos.AddObject(listaAnexos->Strings(a), listaAnexos->Objeto(a));
        }
        // The id went through a float field, so the caller's keys must equal the text that texto
        // gives for that number.
        const int entidade = ListaEntidades.IndexOf(texto(id));
        if (entidade >= 0) {
            notificacoes->Entidade = ListaEntidades.Objeto(entidade);
        } else {
            // Not among the caller's entities: no tags, but its own attachments still apply.
            notificacoes->Entidade->idEntidade = id;
        }
        listaNotificacoes.AddObject(texto(id), notificacoes);
    }
    // Drops only this member's reference; the notifications stay alive in listaNotificacoes.
    notificacoes.reset();
}

bool TF_Notify::validarListaDeEmail(const TListaNotificacoes &pListaNotificacoes)
{
    const QString falha = PrimeiraFalhaEmail(pListaNotificacoes);
    if (falha.isEmpty())
        return true;
    MessageDlg(falha, TMsgDlgType::mtWarning, mbOK);
    return false;
}

// The type written comes from TipoEmailGravacao, not from TipoEmailProcesso, which selects the
// addresses shown. Changing one does not change the other.
void TF_Notify::gravarEmailsEntidade(const TListaNotificacoes &pListaNotificacoes)
{
    TFilaNotificacoes().gravarEmailsEntidade(pListaNotificacoes, TipoEmailGravacao(idProcesso));
}

// Uses nothing from the window but its message boxes: the queue calls the lambda with each failure
// text, and the result tells the caller whether to announce success.
bool TF_Notify::notificar(const TListaNotificacoes &pListaNotificacoes)
{
    TFilaNotificacoes fila([](const QString &mensagem) { MessageDlg(mensagem, TMsgDlgType::mtError, mbOK); });
    return fila.notificar(pListaNotificacoes);
}

// The leading :: in this and the next two methods is required: without it the name would resolve
// to the method itself and recurse endlessly.
QString TF_Notify::SubstituiVariavelMensagem(const TListaObjetos<TTag> &ListaTags, const QString &mensagemOriginal)
{
    return ::SubstituiVariavelMensagem(ListaTags, mensagemOriginal);
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString &Caminho)
{
    return ::getTamanhoArquivoFormatado(Caminho);
}

qint64 TF_Notify::TamanhoArquivoBytes(const QString &arquivo)
{
    return ::TamanhoArquivoBytes(arquivo);
}

// The key is the file name without its folder, so two files with the same name from different
// folders cannot both be attached. Removing and opening look up by that same name and depend on it
// being unique. The list is created on demand, which lets a caller attach before FormCreate has
// made one.
bool TF_Notify::adicionarAnexo(const TAnexo &anexo, double idEntidade)
{
    if (!listaAnexos)
        listaAnexos = std::make_unique<TListaObjetos<TAnexo>>();
    const QString nome = texto(anexo.nomeArquivo);
    if (listaAnexos->IndexOf(nome) >= 0) {
        MessageDlg(tr("ATENÇÃO: O Arquivo \" %1\" já foi anexado. Por favor verifique.").arg(nome),
                   TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    // Storing a copy lets callers pass a local object, as btnAnexarArquivoClick does, and sets the
    // entity without altering theirs.
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos->AddObject(nome, std::move(copia));
    return true;
}

// An unknown name or a missing list is ignored. The tree is not updated here; btnRemoverAnexoClick
// deletes the row itself.
void TF_Notify::removerAnexo(const QString &arquivo)
{
    if (!listaAnexos)
        return;
    const int i = listaAnexos->IndexOf(arquivo);
    if (i >= 0)
        listaAnexos->Delete(i);
}

// Column 0 must hold exactly the text used as key in listaAnexos, since the remove and
// double-click handlers read it back to find the attachment.
void TF_Notify::listaAnexo(const TAnexo &anexo)
{
    auto *item = new QTreeWidgetItem(lvAnexos);
    item->setText(0, texto(anexo.nomeArquivo));
    item->setText(1, texto(anexo.tamanhoArquivo));
}

void TF_Notify::btnAnexarArquivoClick()
{
    const QString caminho = DialogService::Instance().OpenFileName(tr("Anexar Arquivo"), {}, QStringLiteral("*.*"));
    // An empty path means the dialog was cancelled; isFile also turns away folders and names that
    // do not exist.
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        return;
    TAnexo anexo;
    anexo.nomeArquivo = QFileInfo(caminho).fileName();
    anexo.caminhoArquivo = caminho;
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
    // The row is added only when the list accepted the file, which keeps tree and list in step
    // after a refused duplicate.
    if (adicionarAnexo(anexo, 0))
        listaAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick()
{
    QTreeWidgetItem *item = lvAnexos->currentItem();
    if (!item)
        return;
    // The name has to be read before the item is deleted; deleting a QTreeWidgetItem also takes it
    // out of the tree.
    removerAnexo(item->text(0));
    delete item;
}

void TF_Notify::lvAnexosDblClick()
{
    QTreeWidgetItem *item = lvAnexos->currentItem();
    if (!item || !listaAnexos)
        return;
    if (const TAnexo *anexo = listaAnexos->Find(item->text(0)))
        ShellService::Instance().Open(texto(anexo->caminhoArquivo));
}

// Applies novo to the tick of each record, passing the current value and storing the result, and
// then returns to the record the user was on.
void TF_Notify::marcaTodos(const std::function<int(int)> &novo)
{
    // Settles an edit still open in the grid before the cursor starts moving.
    qryDestinatario->CheckBrowseMode();
    const int atual = qryDestinatario->RecNo();
    for (int i = 0; i < qryDestinatario->RecordCount(); ++i) {
        qryDestinatario->SetRecNo(i);
        qryDestinatario->Edit();
        TField &campo = qryDestinatario->FieldByName(QStringLiteral("SELECIONADO"));
        campo.SetValue(novo(campo.AsInteger()));
        qryDestinatario->Post();
    }
    if (atual >= 0)
        qryDestinatario->SetRecNo(atual);
}

void TF_Notify::b_SelecionarTodosClick()
{
    marcaTodos([](int) { return 1; });
}

void TF_Notify::b_DesmarcarTodosClick()
{
    marcaTodos([](int) { return 0; });
}

void TF_Notify::b_InverterSelecaoClick()
{
    // Anything other than 1 counts as unticked and becomes 1.
    marcaTodos([](int marcado) { return marcado == 1 ? 0 : 1; });
}

// Appends to the current record, so the dataset must not be empty; btnEmailDestinatarioClick
// checks that first. The address is added even if it is already there.
void TF_Notify::acrescentaEmail(const QString &email)
{
    const QString atual = qryDestinatario->FieldByName(QStringLiteral("EMAIL")).AsString();
    qryDestinatario->Edit();
    qryDestinatario->FieldByName(QStringLiteral("EMAIL")).SetValue(atual.isEmpty() ? email : atual + QLatin1Char(';') + email);
    qryDestinatario->Post();
}

void TF_Notify::btnEmailDestinatarioClick()
{
    if (qryDestinatario->IsEmpty())
        return;
    qryDestinatario->CheckBrowseMode();
    // Offers the entity's addresses of the other types, as those of the process's type were
    // already filled in. The coalesce around the parameter matters: a comparison with null is
    // never true and would hide all rows.
    const QString sql = QStringLiteral(
        "select em.email \"Email\",\n"
        "       case coalesce(em.tipo_mail, 'PE') when 'FI' then 'Financeiro' when 'FA' then 'Faturamento'\n"
        "            when 'CO' then 'Comercial' when 'EX' then 'Exportação' when 'PE' then 'Pessoal'\n"
        "            when 'CP' then 'Compras' else 'Transferencia de Arquivos' end \"Tipo de Email\"\n"
        "  from kaldo_ven.entidade_email em\n"
        "  join kaldo_ven.entidade e on e.id_entidade = em.id_entidade\n"
        " where e.codigo_entidade = :codigo_entidade\n"
        "   and coalesce(em.tipo_mail, 'PE') <> coalesce(cast(:tipo_excluido as text), '')\n"
        " order by em.id_entidade_email");
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        sql, 1, 2, 3, pgWordSearch,
        {{QStringLiteral("codigo_entidade"), qryDestinatario->FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value()},
         {QStringLiteral("tipo_excluido"), TipoEmailProcesso(idProcesso)}});
    if (!VariantText::IsNull(escolhido) && !texto(escolhido).isEmpty())
        acrescentaEmail(texto(escolhido));
}

// Lets the user pick one of the process's templates and copies its subject and message into the
// window.
void TF_Notify::btnLocalizarAssuntoClick()
{
    const QString sql = QStringLiteral(
        "select id_auto_texto \"Código\", assunto \"Assunto\", mensagem \"Mensagem\"\n"
        "  from kaldo.auto_texto\n"
        " where id_processo_notificacao = :id_processo");
    const QVariant codigo =
        F_PesquisaGlobal2->Open(sql, 1, 2, 3, pgWordSearch, {{QStringLiteral("id_processo"), idProcesso}});
    if (VariantText::IsNull(codigo))
        return;
    // The process is the window's own number, never typed text.
    const QString criterio = QStringLiteral("id_processo_notificacao = ") + QString::number(qlonglong(idProcesso));
    // The process number goes through qlonglong because QString::number on a double keeps six
    // digits: 1234567 would become "1.23457e+06" in the criterion.
    edtAssunto->setText(texto(BuscaCampo(QStringLiteral("kaldo.auto_texto"), QStringLiteral("assunto"),
                                         QStringLiteral("id_auto_texto"), criterio, codigo)));
    // The template's subject replaces the typed one, but its message is added after what was
    // already written.
    meMensagens->appendPlainText(texto(BuscaCampo(QStringLiteral("kaldo.auto_texto"), QStringLiteral("mensagem"),
                                                  QStringLiteral("id_auto_texto"), criterio, codigo)));
}

// Declining the question or having nobody ticked returns with the window still open. Once the list
// is built, each way out clears it, so no notification is left over for a later send.
void TF_Notify::btnEnviarClick()
{
    if (MessageDlg(tr("Deseja Enviar as Notificações?"), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    try {
        // Settles a tick or address still being edited; otherwise the check below and the list
        // could miss it.
        qryDestinatario->CheckBrowseMode();
        bool algum = false;
        for (int i = 0; i < qryDestinatario->RecordCount() && !algum; ++i)
            algum = VariantText::AsInteger(qryDestinatario->ValueAt(i, 0)) == 1;
        if (!algum) {
            MessageDlg(tr("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."),
                       TMsgDlgType::mtWarning, mbOK);
            return;
        }
        alimentarListaNotificacoes();
        if (validarListaDeEmail(listaNotificacoes)) {
            gravarEmailsEntidade(listaNotificacoes);
            // The success box only follows a send that queued everything;
            // each failure was shown already.
            if (notificar(listaNotificacoes))
                MessageDlg(tr("Notificações Geradas com Sucesso!"), TMsgDlgType::mtWarning, mbOK);
        }
        listaNotificacoes.Clear();
        Close();
    } catch (const EAbort &) {
        // An abort is passed on without a message box, unlike other exceptions, which are shown
        // here and leave the window open.
        listaNotificacoes.Clear();
        throw;
    } catch (const std::exception &e) {
        MessageDlg(tr("Erro: ") + QString::fromUtf8(e.what()), TMsgDlgType::mtWarning, mbOK);
        listaNotificacoes.Clear();
    }
}
