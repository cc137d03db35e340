/*
 * Edits one driver row by employee code and fills CPF and NOME from the entity linked to that
 * employee. The code is either typed, and looked up when its field is left, or picked in the
 * search window, which writes it to the row and runs the same lookup. Both ways end in
 * dbeMotoristaExit, which works on the dataset behind the edits, so SetDataSource has to come
 * first. F3 in the code field acts as a click on the search button.
 */
#include "mdfe/U_MDFeDetalheMotorista.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

TF_MDFeDetalheMotorista *F_MDFeDetalheMotorista = nullptr;

TF_MDFeDetalheMotorista::TF_MDFeDetalheMotorista(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_MDFeDetalheMotorista"));
    auto *grade = new QGridLayout(Client());
    auto edit = [this](const char *nome, const char *campo) {
        auto *e = new TDBEdit(Client());
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    dbeMotorista = edit("dbeMotorista", "CODIGO_FUNCIONARIO");
    dbeCPF = edit("dbeCPF", "CPF");
    dbeNome = edit("dbeNome", "NOME");
    btnPesquisaMotorista = new QToolButton(Client());
    btnPesquisaMotorista->setObjectName(QStringLiteral("btnPesquisaMotorista"));
    btnPesquisaMotorista->setText(QStringLiteral("..."));
    m_rotuloMotorista = new QLabel(Client());
    m_rotuloCPF = new QLabel(Client());
    m_rotuloNome = new QLabel(Client());
    grade->addWidget(m_rotuloMotorista, 0, 0);
    grade->addWidget(dbeMotorista, 0, 1);
    grade->addWidget(btnPesquisaMotorista, 0, 2);
    grade->addWidget(m_rotuloCPF, 1, 0);
    grade->addWidget(dbeCPF, 1, 1, 1, 2);
    grade->addWidget(m_rotuloNome, 2, 0);
    grade->addWidget(dbeNome, 2, 1, 1, 2);
    connect(btnPesquisaMotorista, &QToolButton::clicked, this, Guard([this] { btnPesquisaMotoristaClick(); }));
    dbeMotorista->OnExit = [this](QWidget &) { dbeMotoristaExit(); };
    // Key presses of the code field pass through eventFilter first, which is how F3 reaches
    // dbeMotoristaKeyDown.
    dbeMotorista->installEventFilter(this);
    // The name is typed in capitals.
    connect(dbeNome, &QLineEdit::textEdited, dbeNome, [this](const QString &texto) {
        const QString maiusculas = texto.toUpper();
        if (maiusculas != texto) {
            // setText moves the cursor to the end, so its place is saved and put back: typing b
            // between A and C gives ABC with the cursor still after the B. setText does not emit
            // textEdited, so this handler does not call itself.
            const int posicao = dbeNome->cursorPosition();
            dbeNome->setText(maiusculas);
            dbeNome->setCursorPosition(posicao);
        }
    });
    retranslate();
}

void TF_MDFeDetalheMotorista::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    FirstTabField = dbeMotorista;
}

void TF_MDFeDetalheMotorista::SetDataSource(TDataSource *source)
{
    for (TDBEdit *e : {dbeMotorista, dbeCPF, dbeNome})
        e->SetDataSource(source);
}

// The three edits share one source, so asking the code field is enough. The result is null before
// SetDataSource, and both callers test for that.
TDataSet *TF_MDFeDetalheMotorista::dataSet() const
{
    TDataSource *source = dbeMotorista->DataSource();
    return source ? source->DataSet() : nullptr;
}

void TF_MDFeDetalheMotorista::btnPesquisaMotoristaClick()
{
    TDataSet *motorista = dataSet();
    if (!motorista || !F_PesquisaGlobal5)
        return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("select f.codigo_funcionario \"Código\", e.cpf_cnpj \"CPF\", e.nome \"Nome\"\n"
                       "  from kaldo_rh.v_funcionario_ativo f\n"
                       "  join kaldo_ven.entidade e on e.id_entidade = f.id_entidade\n"
                       " where f.codigo_funcao = (select c.codigo_funcao_motorista from kaldo.config_kaldo c limit 1)\n"
                       " order by f.codigo_funcionario"),
        1, 2, 3, pgWordSearch, QString());
    // Nothing chosen: the row is left as it was and is not put into edit state.
    if (VariantText::IsNull(escolhido))
        return;
    if (dbeMotorista->isEnabled())
        dbeMotorista->setFocus();
    if (!motorista->Editing())
        motorista->Edit();
    motorista->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetValue(escolhido);
    // The code was written to the dataset rather than typed, so the lookup is called here instead
    // of waiting for the user to leave the field.
    dbeMotoristaExit();
}

// Looks the code up again on each exit, even if it did not change. A null, zero or negative code
// returns before the query, so CPF and NOME typed by hand without a code are kept.
void TF_MDFeDetalheMotorista::dbeMotoristaExit()
{
    TDataSet *motorista = dataSet();
    if (!motorista || !motorista->Active())
        return;
    TField &codigo = motorista->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"));
    if (codigo.IsNull() || codigo.AsFloat() <= 0)
        return;
    TQuery q;
    // Reads the employee table, not the active-employee view of the search, so an employee missing
    // from that view can still be found here. An employee with another function code gives no row
    // and is treated like an unknown code.
    q.SQL.SetText(QStringLiteral(
        "select e.cpf_cnpj, e.nome, e.id_entidade\n"
        "  from kaldo_rh.funcionario f\n"
        "  join kaldo_ven.entidade e on e.id_entidade = f.id_entidade\n"
        " where f.codigo_funcionario = :codigo\n"
        "   and f.codigo_funcao = (select c.codigo_funcao_motorista from kaldo.config_kaldo c limit 1)"));
    q.ParamByName(QStringLiteral("codigo")).SetAsFloat(codigo.AsFloat());
    q.Open();
    // Edit comes before the test because both outcomes write to the row: one clears CPF and NOME,
    // the other fills them.
    if (!motorista->Editing())
        motorista->Edit();
    if (q.IsEmpty()) {
        MessageDlg(tr("ATENÇÃO: Código do Motorista inválido!"), TMsgDlgType::mtInformation, mbOK);
        motorista->FieldByName(QStringLiteral("CPF")).Clear();
        motorista->FieldByName(QStringLiteral("NOME")).Clear();
        if (dbeMotorista->isEnabled() && dbeMotorista->isVisible())
            dbeMotorista->setFocus();
        Abort();
    }
    motorista->FieldByName(QStringLiteral("CPF")).SetValue(q.FieldValues(QStringLiteral("cpf_cnpj")));
    motorista->FieldByName(QStringLiteral("NOME")).SetValue(q.FieldValues(QStringLiteral("nome")));
    // Any result other than 1 counts as inactive and stops the handler.
    if (EntidadeAtiva(q.FieldByName(QStringLiteral("id_entidade")).AsFloat()) != 1) {
        MessageDlg(tr("Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   TMsgDlgType::mtError, mbOK);
        Abort();
    }
}

void TF_MDFeDetalheMotorista::dbeMotoristaKeyDown(int key)
{
    if (key == Qt::Key_F3)
        btnPesquisaMotorista->click();
}

bool TF_MDFeDetalheMotorista::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbeMotorista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // An exception must not leave a Qt event handler, so the call goes through Guarded.
        Guarded([this, key] { dbeMotoristaKeyDown(key); });
        // F3 is consumed here; other keys go on to the edit and the base.
        if (key == Qt::Key_F3)
            return true;
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

void TF_MDFeDetalheMotorista::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

void TF_MDFeDetalheMotorista::retranslate()
{
    SetCaption(tr("Detalhe MDFe Motorista"));
    m_rotuloMotorista->setText(tr("Motorista"));
    m_rotuloCPF->setText(tr("CPF"));
    m_rotuloNome->setText(tr("Nome"));
}
