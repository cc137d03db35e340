/*
 * Builds the edits, lookup buttons and grid rows of the manifest's carried-document dialogs, and
 * fills a document row from the codes typed or picked. A click or F3 on a lookup edit leads to a
 * search that stores a value, and the edit's exit handler then derives names and codes from it
 * into the same dataset. The free functions keep no state of their own: they work on the dataset
 * passed in or reached through the edit, and several do nothing until the global list or search
 * window exists. The base window keeps one key handler per edit and takes its dataset from the
 * edit registered with SetEditDados, so that call has to come first.
 */
#include "mdfe/U_MDFeDetalheDocComum.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/core/U_RotinasBD.h"
#include "mdfe/U_MDFe.h"
#include "mdfe/core/DocumentosMDFe.h"
#include "platform/DialogService.h"
#include "platform/Main_StyleRepository.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace DocDialogo {

namespace {

constexpr int TeclaF3 = 114;  // VK_F3

} // namespace

TColunasMunicipio Descarregamento()
{
    return {QStringLiteral("MUNICIPIO_DESCARREGAMENTO_ID"), QStringLiteral("MUNICIPIO_DESCARREGAMENTO_COD"),
            QStringLiteral("MUNICIPIO_DESCARREGAMENTO_NOM")};
}

TColunasMunicipio Carregamento()
{
    return {QStringLiteral("MUNICIPIO_CARREGAMENTO_ID"), QStringLiteral("MUNICIPIO_CARREGAMENTO_COD"),
            QStringLiteral("MUNICIPIO_CARREGAMENTO_NOM")};
}

TDBCheckBox *NovaCaixaInformar(QWidget *parent, const char *nome)
{
    auto *caixa = new TDBCheckBox(parent);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->SetDataField(QStringLiteral("INFORMAR_CTE_NFE"));
    caixa->ValueChecked = QStringLiteral("1");
    caixa->ValueUnchecked = QStringLiteral("0");
    return caixa;
}

TDBEdit *NovoEdit(QWidget *parent, const char *nome, const char *campo, int tamanho)
{
    auto *e = new TDBEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataField(QString::fromLatin1(campo));
    // With the default of 0 the edit keeps its own length limit.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

TDBEdit *NovoTexto(QWidget *parent, const char *nome, const char *campo)
{
    TDBEdit *e = NovoEdit(parent, nome, campo);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    e->SetColor(clMenu);
    return e;
}

QToolButton *NovoBotao(QWidget *parent, const char *nome)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    // Without a focus policy the button can be clicked while the focus stays in the edit, and Tab
    // skips it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void NovaPesquisa(QWidget *parent, const char *nome, const char *campo, const char *campoNome, TDBEdit *&edit,
                  QToolButton *&botao, TDBEdit *&texto)
{
    // Each call returns a temporary QByteArray that lives until the end of the full expression,
    // long enough for the callee to copy the name into a QString. A nome of "X" gives edtX, btnX
    // and txtX.
    const auto nomeDe = [nome](const char *prefixo) { return QByteArray(prefixo).append(nome); };
    edit = NovoEdit(parent, nomeDe("edt").constData(), campo);
    botao = NovoBotao(parent, nomeDe("btn").constData());
    texto = NovoTexto(parent, nomeDe("txt").constData(), campoNome);
}

void Linha(QGridLayout &grade, int linha, QLabel *rotulo, QWidget *edit, QToolButton *botao, QWidget *texto)
{
    grade.addWidget(rotulo, linha, 0);
    // With neither button nor name the edit spans columns 1 to 3. With a name but no button,
    // column 2 stays empty so that the names still line up in column 3.
    if (!botao && !texto) {
        grade.addWidget(edit, linha, 1, 1, 3);
        return;
    }
    grade.addWidget(edit, linha, 1);
    if (botao)
        grade.addWidget(botao, linha, 2);
    if (texto)
        grade.addWidget(texto, linha, 3);
}

void Abre(TDBEdit *edit, QToolButton *botao, bool aberto)
{
    edit->SetReadOnly(!aberto);
    edit->SetColor(aberto ? clWindow : clMenu);
    if (botao)
        botao->setEnabled(aberto);
}

bool Aberto(const TDBEdit *edit)
{
    // The read-only flag set by Abre is the only record of the state, so an edit made by NovoTexto
    // also counts as locked.
    return !edit->isReadOnly();
}

void Foca(QWidget *w)
{
    if (w->isEnabled() && w->isVisible())
        w->setFocus();
}

TDataSet *DataSetDe(const TDBEdit *edit)
{
    TDataSource *source = edit->DataSource();
    return source ? source->DataSet() : nullptr;
}

void Editar(TDataSet &dados)
{
    if (!dados.Editing())
        dados.Edit();
}

int CodigoTecla(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return 0;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Qt numbers F3 differently from the 114 the handlers compare with, so only this key is
    // translated; the others keep their Qt code.
    return key == Qt::Key_F3 ? TeclaF3 : key;
}

bool EhF3(int key)
{
    return key == TeclaF3;
}

void ApertaF3(int key, QToolButton *botao)
{
    if (F_MDFe)
        F_MDFe->ApertaF3(key, botao);
}

void Pesquisa(const QString &sql, TDBEdit *edit)
{
    if (F_MDFe && F_PesquisaGlobal5)
        F_MDFe->btnPesquisa(sql, edit, true);
}

QString SqlMunicipios()
{
    return QStringLiteral("select c.id_cidade \"Código\", c.descricao \"Descrição\"\n"
                          "  from kaldo_fin.cidade c\n"
                          " order by 1");
}

QString SqlDestinatarios()
{
    return QStringLiteral("select e.codigo_entidade \"Código\", e.nome \"Razão Social\", e.cpf_cnpj \"CNPJ\",\n"
                          "       e.fantasia \"Fantasia\"\n"
                          "  from kaldo_ven.v_entidade e");
}

void MunicipioExit(TDataSet &dados, const TColunasMunicipio &colunas, bool uf)
{
    if (!F_MDFe)
        return;
    // The id is copied once, so the name, the IBGE code and the state are all looked up for the
    // same municipality. With the columns of Descarregamento() it comes from
    // MUNICIPIO_DESCARREGAMENTO_ID and the IBGE code goes to MUNICIPIO_DESCARREGAMENTO_COD.
    const QVariant id = dados.FieldByName(colunas.id).Value();
    Editar(dados);
    F_MDFe->DBEditOnExit(QStringLiteral("KALDO_FIN.CIDADE"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_CIDADE"),
                         QString(), id, &dados.FieldByName(colunas.nom), QString());
    if (VariantText::IsNull(id) || VariantText::AsFloat(id) == 0)
        return;
    dados.FieldByName(colunas.cod).SetValue(BuscaCampo(QStringLiteral("KALDO_FIN.CIDADE"),
                                                       QStringLiteral("CODIGO_MUNICIPIO_IBGE"),
                                                       QStringLiteral("ID_CIDADE"), QString(), id));
    if (uf)
        dados.FieldByName(QStringLiteral("UF")).SetValue(
            BuscaCampo(QStringLiteral("KALDO_FIN.CIDADE"), QStringLiteral("UF"), QStringLiteral("ID_CIDADE"),
                       QString(), id));
}

void PesquisaDestinatarioPorId(TDBEdit *edit)
{
    TDataSet *dados = DataSetDe(edit);
    if (!dados || !F_PesquisaGlobal5)
        return;
    // The lookup shows entity codes; the row keeps the entity's id, so its
    // name and its active check refer to the entity chosen.
    const QVariant codigo = F_PesquisaGlobal5->Open(SqlDestinatarios(), 1, 2, 3, pgWordSearch, QString());
    // The focus returns to the edit before the result is tested, so a cancelled search also ends
    // there.
    Foca(edit);
    if (VariantText::IsNull(codigo))
        return;
    const QVariant id = BuscaCampo(QStringLiteral("KALDO_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                   QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo);
    Editar(*dados);
    dados->FieldByName(QStringLiteral("DESTINATARIO_ID_ENTIDADE")).SetValue(id);
    edit->Refresh();
    // The exit is called by hand because the focus has just been put on the edit and has not left
    // it; this fills in the name and checks that the entity is active.
    if (edit->OnExit)
        edit->OnExit(*edit);
}

void DestinatarioPorIdExit(TDataSet &dados, TDBEdit *edit)
{
    if (!F_MDFe)
        return;
    // This is a reference to the field, not a copy of its value, so the active check below reads
    // what the row holds after DBEditOnExit.
    const TField &id = dados.FieldByName(QStringLiteral("DESTINATARIO_ID_ENTIDADE"));
    Editar(dados);
    F_MDFe->DBEditOnExit(QStringLiteral("KALDO_VEN.ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("ID_ENTIDADE"),
                         QString(), id.Value(), &dados.FieldByName(QStringLiteral("RAZAO_SOCIAL")), QString());
    // A null or 0 id means no consignee and skips the check. Any result other than 1 counts as
    // inactive, and the call then does not return.
    if (!id.IsNull() && id.AsFloat() != 0 && EntidadeAtiva(id.AsFloat()) != 1)
        DestinatarioInativo(edit);
}

void DestinatarioInativo(TDBEdit *edit)
{
    // The context and the source text together form the translation key, so changing either one
    // loses the existing translation.
    MessageDlg(QCoreApplication::translate(
                   "TF_MDFeDetalheDoc",
                   "Atenção! Esse Destinatário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
               TMsgDlgType::mtError, mbOK);
    // An exit that refuses keeps the user on the edit.
    Foca(edit);
    // Abort leaves by exception, so the message and the focus change must come before it.
    Abort();
}

void DefineSerie(TDataSet &dados, TDBEdit *edit, const QVariant &serie, const QString &mensagem)
{
    Editar(dados);
    // A null series ends in Abort, so the assignment after this block runs only for a document
    // that was found.
    if (VariantText::IsNull(serie)) {
        MessageDlg(mensagem, TMsgDlgType::mtWarning, mbOK);
        dados.FieldByName(QStringLiteral("SERIE")).Clear();
        Foca(edit);
        Abort();
    }
    dados.FieldByName(QStringLiteral("SERIE")).SetValue(serie);
}

void Preenche(TDataSet &dados, std::initializer_list<std::pair<const char *, QVariant>> campos)
{
    Editar(dados);
    // Values are written without a null test, so an empty one overwrites what the column held.
    for (const auto &[nome, valor] : campos)
        dados.FieldByName(QString::fromLatin1(nome)).SetValue(valor);
}

void PreencheInformacoes(TDataSet &dados, const DocumentosMDFe::TInformacoes &i)
{
    // INFORMAR_CTE_NFE is set to 1, the checked value of the box made by NovaCaixaInformar, so a
    // document found is ticked.
    Preenche(dados, {{"SERIE", i.serie},
                     {"DATA_EMISSAO", i.dataEmissao},
                     {"TOMADOR_RAZAO_SOCIAL", i.tomadorRazaoSocial},
                     {"MUNICIPIO_DESCARREGAMENTO_ID", i.municipioDescarregamentoId},
                     {"MUNICIPIO_DESCARREGAMENTO_COD", i.municipioDescarregamentoCod},
                     {"MUNICIPIO_DESCARREGAMENTO_NOM", i.municipioDescarregamentoNom},
                     {"UF", i.uf},
                     {"CHAVE_ACESSO", i.chaveAcesso},
                     {"NUMERO_DOCUMENTO", i.numeroDocumento},
                     {"INFORMAR_CTE_NFE", 1},
                     {"PESO_TOTAL_CARGA", i.pesoTotalCarga},
                     {"VALOR_TOTAL_CARGA", i.valorTotalCarga}});
}

} // namespace DocDialogo

TF_MDFeDetalheDocBase::TF_MDFeDetalheDocBase(QWidget *owner) : TF_DetailGrid5(owner) {}

TDataSet *TF_MDFeDetalheDocBase::dataSet() const
{
    return m_edtDados ? DocDialogo::DataSetDe(m_edtDados) : nullptr;
}

TDataSet *TF_MDFeDetalheDocBase::emEdicao() const
{
    TDataSet *dados = dataSet();
    return dados && dados->Editing() ? dados : nullptr;
}

QString TF_MDFeDetalheDocBase::chaveDigitada() const
{
    TDataSet *dados = emEdicao();
    // An empty result can mean no dataset, a row not being edited or a blank key; callers cannot
    // tell these apart.
    return dados ? dados->FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed() : QString();
}

void TF_MDFeDetalheDocBase::LigaPesquisa(TDBEdit *edit, QToolButton *botao, std::function<void()> clique,
                                         std::function<void()> saida, std::function<void(int)> teclaPressionada)
{
    connect(botao, &QToolButton::clicked, this, Guard(std::move(clique)));
    // Code can run this handler directly, as PesquisaDestinatarioPorId does, and not only when the
    // focus leaves. Linking the same edit again replaces both its exit and its key handler.
    edit->OnExit = [saida = std::move(saida)](QWidget &) { saida(); };
    m_teclas.insert(edit, std::move(teclaPressionada));
    edit->installEventFilter(this);
}

bool TF_MDFeDetalheDocBase::eventFilter(QObject *watched, QEvent *event)
{
    if (const int key = DocDialogo::CodigoTecla(event)) {
        if (const auto handler = m_teclas.constFind(watched); handler != m_teclas.constEnd()) {
            // The handler is copied out of the hash so that it stays valid while it runs, even if
            // the hash changes meanwhile.
            const std::function<void(int)> tecla = *handler;
            Guarded([&tecla, key] { tecla(key); });
            // F3 stops here once handled, while other keys go on to the base class so that typing
            // still reaches the edit.
            if (DocDialogo::EhF3(key))
                return true;
        }
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

void TF_MDFeDetalheDocBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

