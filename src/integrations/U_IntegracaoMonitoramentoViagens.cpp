/*
 * Builds the trip-monitoring window and ties it to its widget-free base, which runs the
 * operations. The base reports back through two callbacks set in the constructor: linhaJanela adds
 * a line to the progress box and aoOcupar switches the buttons off and on. Button clicks end in
 * ExecutaBotao with an operation, a label, a message rule and a colour. A static initialiser also
 * registers a factory, so the console's hand-over can drive the same window through
 * TViagemMonitoramento.
 */
#include "integrations/U_IntegracaoMonitoramentoViagens.h"

#include "integrations/ExibeLogColorido.h"
#include "integrations/core/MonitoramentoViagensConsole.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/LogProgresso.h"
#include "platform/TFieldDataLink.h"
#include "platform/core/TDataSource.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

TF_IntegracaoMonitoramentoViagens *F_IntegracaoMonitoramentoViagens = nullptr;

namespace {

// A read-only text showing one field of a data source.
class TDBText final : public QLabel
{
public:
    explicit TDBText(QWidget *parent, TDataSource *fonte, const QString &campo) : QLabel(parent), m_link(new TFieldDataLink(this))
    {
        // The handler is in place before the source and the field are set, so a change raised
        // while binding is not missed.
        m_link->OnDataChange = [this] { mostra(); };
        m_link->SetDataSource(fonte);
        liga(campo);
    }
    // Also used to move an existing label to another field. It refreshes the text itself, so the
    // label does not depend on the link announcing a change.
    void liga(const QString &campo)
    {
        m_link->SetFieldName(campo);
        mostra();
    }

private:
    void mostra()
    {
        // When the link has no field the label is blanked, so text from an earlier binding does
        // not linger.
        const TField *campo = m_link->Field();
        setText(campo ? campo->AsString() : QString());
    }
    TFieldDataLink *m_link;
};

// The layout gives no space to a hidden button, so those created with visivel false leave no gap
// in the row.
QPushButton *botao(QWidget *pai, QLayout *layout, const char *nome, const QString &texto, bool visivel)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setVisible(visivel);
    layout->addWidget(b);
    return b;
}

// The window as the console's trip hand-over drives it.
class TViagemMonitoramentoJanela final : public TViagemMonitoramento
{
public:
    // An owner that is not a widget casts to null, and the window then has no parent. Company and
    // load list are stored here, before a caller can reach FormShow.
    TViagemMonitoramentoJanela(QObject *owner, int empresa, double romaneio)
        : m_janela(new TF_IntegracaoMonitoramentoViagens(qobject_cast<QWidget *>(owner)))
    {
        m_janela->vCodigoEmpresa = empresa;
        m_janela->vSequencialRomaneio = romaneio;
    }
    // The adapter gives the window up when it is destroyed, so the text of memoRetorno and
    // vViagemFaturada must be read before that.
    ~TViagemMonitoramentoJanela() override { m_janela->Free(); }
    void FormShow() override { m_janela->FormShow(); }
    void btn_EnviaClick() override { m_janela->btn_EnviaClick(); }
    QString memoRetorno() const override { return m_janela->memoRetorno->toPlainText(); }
    bool vViagemFaturada() const override { return m_janela->vViagemFaturada; }

private:
    TF_IntegracaoMonitoramentoViagens *m_janela;
};

// The constant exists only for its initialiser, which registers the factory when this unit is
// loaded, before any window has been asked for.
const bool fabricaInstalada = [] {
    DefineFabricaViagemMonitoramento([](QObject *owner, int empresa, double romaneio) {
        return std::unique_ptr<TViagemMonitoramento>(new TViagemMonitoramentoJanela(owner, empresa, romaneio));
    });
    return true;
}();

} // namespace

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_IntegracaoMonitoramentoViagens"));
    SetCaption(tr("Integração Monitoramento de Viagens"));
    resize(809, 468);
    criaComponentes();
    // Both callbacks touch widgets, so they are set only after criaComponentes has made them.
    linhaJanela = [this](const QString &texto, int cor) { linhaMemo(texto, cor); };
    // linhaMemo processes events in the middle of an operation, so a click could arrive while one
    // is still running; disabled buttons ignore it.
    aoOcupar = [this](bool ocupado) {
        for (QPushButton *b : botoes())
            b->setEnabled(!ocupado);
    };
    // Subtracting the window's own centre gives the top-left corner. On a free area of 1920 by
    // 1040 at the origin, (959, 519) less (404, 233) puts the window at (555, 286).
    if (const QScreen *tela = QApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens()
{
    // The global is cleared only if it points here. Windows made by the factory are not stored in
    // it, and closing one must not drop the pointer to another.
    if (F_IntegracaoMonitoramentoViagens == this)
        F_IntegracaoMonitoramentoViagens = nullptr;
}

void TF_IntegracaoMonitoramentoViagens::criaComponentes()
{
    DS_Romaneio = new TDataSource(this);
    DS_Romaneio->setObjectName(QStringLiteral("DS_Romaneio"));
    // Q_Romaneio comes from the base, so the header labels show the row the base has loaded. The
    // source has to exist before the labels below are bound to it.
    DS_Romaneio->SetDataSet(&Q_Romaneio);

    pnlCliente = new QWidget(Client());
    pnlCliente->setObjectName(QStringLiteral("pnlCliente"));
    // Without this a plain child widget does not paint its own background, and the white palette
    // would have no effect.
    pnlCliente->setAutoFillBackground(true);
    QPalette branco = pnlCliente->palette();
    branco.setColor(QPalette::Window, Qt::white);
    pnlCliente->setPalette(branco);
    Client()->setLayout(new QVBoxLayout);
    Client()->layout()->setContentsMargins(0, 0, 0, 0);
    Client()->layout()->addWidget(pnlCliente);
    auto *layout = new QVBoxLayout(pnlCliente);

    pnlCabecalho = new QWidget(pnlCliente);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto *cabecalho = new QHBoxLayout(pnlCabecalho);
    QFont dado(QStringLiteral("Tahoma"));
    dado.setPixelSize(12);
    dado.setBold(true);
    const auto rotulo = [&](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, pnlCabecalho);
        l->setObjectName(QLatin1String(nome));
        cabecalho->addWidget(l);
        return l;
    };
    // Makes a TDBText, although the members keep it as a QLabel pointer. ligaCabecalho casts back
    // to TDBText, so the labels it rebinds must go on being created here.
    const auto texto = [&](const char *nome, const char *campo) {
        auto *t = new TDBText(pnlCabecalho, DS_Romaneio, QLatin1String(campo));
        t->setObjectName(QLatin1String(nome));
        t->setFont(dado);
        QPalette p = t->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        t->setPalette(p);
        cabecalho->addWidget(t);
        return t;
    };
    lblRomaneio = rotulo("lblRomaneio", tr("Romaneio:"));
    dbRomaneio = texto("dbRomaneio", "sequencial_romaneio");
    lblTransportador = rotulo("lblTransportador", tr("Transportador:"));
    dbCodTransportador = texto("dbCodTransportador", "id_entidade_motorista");
    dbTransportador = texto("dbTransportador", "nome");
    lblPlaca = rotulo("lblPlaca", tr("Placa:"));
    dbPlaca = texto("dbPlaca", "placa_veiculo");
    cabecalho->addStretch();
    layout->addWidget(pnlCabecalho);

    pnlOperacoes = new QWidget(pnlCliente);
    pnlOperacoes->setObjectName(QStringLiteral("pnlOperacoes"));
    auto *operacoes = new QHBoxLayout(pnlOperacoes);
    lblOperacoes = new QLabel(tr("Operações"), pnlOperacoes);
    lblOperacoes->setObjectName(QStringLiteral("lblOperacoes"));
    QFont negrito = lblOperacoes->font();
    negrito.setBold(true);
    lblOperacoes->setFont(negrito);
    operacoes->addWidget(lblOperacoes);
    btn_Envia = botao(pnlOperacoes, operacoes, "btn_Envia", tr("Envia"), true);
    btnCorrige = botao(pnlOperacoes, operacoes, "btnCorrige", tr("Resolve"), true);
    btnCancela = botao(pnlOperacoes, operacoes, "btnCancela", tr("Cancela"), true);
    // This button and the next three start hidden but are connected below like the visible ones,
    // so making one visible is enough for it to work.
    btnEnviaCarga = botao(pnlOperacoes, operacoes, "btnEnviaCarga", tr("Envia Carga"), false);
    btnProcessaRetorno = botao(pnlOperacoes, operacoes, "btnProcessaRetorno", tr("Processa Retorno"), false);
    btnCancelaRota = botao(pnlOperacoes, operacoes, "btnCancelaRota", tr("Cancelar Rotas"), false);
    btnEnviaPedidos = botao(pnlOperacoes, operacoes, "btnEnviaPedidos", tr("Envia Pedidos"), false);
    Button1 = botao(pnlOperacoes, operacoes, "Button1", QStringLiteral("Button1"), false);
    operacoes->addStretch();
    layout->addWidget(pnlOperacoes);

    connect(btn_Envia, &QPushButton::clicked, this, Guard([this] { btn_EnviaClick(); }));
    connect(btnCorrige, &QPushButton::clicked, this, Guard([this] { btnCorrigeClick(); }));
    connect(btnCancela, &QPushButton::clicked, this, Guard([this] { btnCancelaClick(); }));
    connect(btnEnviaCarga, &QPushButton::clicked, this, Guard([this] { btnEnviaCargaClick(); }));
    connect(btnEnviaPedidos, &QPushButton::clicked, this, Guard([this] { btnEnviaPedidosClick(); }));
    connect(btnProcessaRetorno, &QPushButton::clicked, this, Guard([this] { btnProcessaRetornoClick(); }));
    connect(btnCancelaRota, &QPushButton::clicked, this, Guard([this] { btnCancelaRotaClick(); }));

    gbProgresso = new QGroupBox(QStringLiteral(" ") + tr("Progresso") + QStringLiteral(" "), pnlCliente);
    gbProgresso->setObjectName(QStringLiteral("gbProgresso"));
    auto *progresso = new QVBoxLayout(gbProgresso);
    memoRetorno = new QTextEdit(gbProgresso);
    memoRetorno->setObjectName(QStringLiteral("memoRetorno"));
    memoRetorno->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One empty line: the document's single empty block.
    memoRetorno->setPlainText(QString());
    // Connected after the initial setPlainText, so filling the empty box does not call the
    // handler.
    connect(memoRetorno, &QTextEdit::textChanged, this, [this] { memoRetornoPropertiesChange(); });
    progresso->addWidget(memoRetorno);
    // Stretch 1, against 0 for the two panels above, gives the progress box the spare height when
    // the window grows.
    layout->addWidget(gbProgresso, 1);
}

// The buttons that aoOcupar disables while an operation runs. A new operation button has to be
// added here as well, or it stays clickable during the work.
QList<QPushButton *> TF_IntegracaoMonitoramentoViagens::botoes() const
{
    return {btn_Envia, btnCorrige, btnCancela, btnEnviaCarga, btnProcessaRetorno, btnCancelaRota, btnEnviaPedidos};
}

void TF_IntegracaoMonitoramentoViagens::FormShow()
{
    // The qualified name is needed: an unqualified call would come back to this override without
    // end.
    TMonitoramentoViagens::FormShow();
}

void TF_IntegracaoMonitoramentoViagens::CarregaDadosRomaneio(double CodigoEmpresa, double SequencialRomaneio)
{
    // The base loads first, and the header is then rebound according to what Layout() reports
    // after the load.
    TMonitoramentoViagens::CarregaDadosRomaneio(CodigoEmpresa, SequencialRomaneio);
    ligaCabecalho();
}

void TF_IntegracaoMonitoramentoViagens::ligaCabecalho()
{
    // Layout P takes the carrier's code from codigo_motorista instead of the id_entidade_motorista
    // bound at creation. The name uses the field nome in both cases, so linking it again only
    // refreshes its text.
    if (Layout() == QLatin1String("P")) {
        static_cast<TDBText *>(dbCodTransportador)->liga(QStringLiteral("codigo_motorista"));
        static_cast<TDBText *>(dbTransportador)->liga(QStringLiteral("nome"));
    }
}

// Unlike ExibeLogColorido this leaves the focus where it is. Processing events makes the line
// visible while the operation still holds the thread.
void TF_IntegracaoMonitoramentoViagens::linhaMemo(const QString &texto, int cor)
{
    EscreveNoLog(memoRetorno, texto + QLatin1Char('\n'), FormatoLog(CorDoLog(cor)), false);
    TApplication::ProcessMessages();
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick()
{
    // Sending uses message rule A and sending the load uses rule B, both with red; the other five
    // operations pass Nenhuma and black.
    ExecutaBotao(TOperacao::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
}

void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick()
{
    ExecutaBotao(TOperacao::Resolve, QStringLiteral("Resolve"), TRegraMensagem::Nenhuma, CorLog::Preto);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaClick()
{
    // Checked before the dialog, so a click that arrives during a running operation does not raise
    // the question at all.
    if (Ocupado())
        return;
    // Any answer but Yes, closing the box included, leaves the trip as it is.
    if (MessageDlg(tr("Atenção! Confirma o cancelamento?!"), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    ExecutaBotao(TOperacao::Cancela, QStringLiteral("Cancela"), TRegraMensagem::Nenhuma, CorLog::Preto);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick()
{
    ExecutaBotao(TOperacao::EnviaCarga, QStringLiteral("Envia Carga"), TRegraMensagem::B, CorLog::Vermelho);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick()
{
    // The label is a fixed string kept apart from the translated caption, here Envia Pedido
    // against Envia Pedidos, so changing the button's text does not change what ExecutaBotao
    // receives.
    ExecutaBotao(TOperacao::EnviaPedido, QStringLiteral("Envia Pedido"), TRegraMensagem::Nenhuma, CorLog::Preto);
}

void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick()
{
    ExecutaBotao(TOperacao::RoteirizadorRetorno, QStringLiteral("Processa Retorno"), TRegraMensagem::Nenhuma,
                 CorLog::Preto);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick()
{
    ExecutaBotao(TOperacao::RoteirizadorCancelaRotas, QStringLiteral("Cancela Rota"), TRegraMensagem::Nenhuma,
                 CorLog::Preto);
}
