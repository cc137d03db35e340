#pragma once
// Stand-ins for the outside services the console's load-list follow-ups
// call: the SOAP trip service, the traceability export, the trip-monitoring
// window and the stock-reclassification webhook. Each installs itself while
// it lives, records the arguments of every call, answers or raises as
// scripted, and writes the load list's STATUS_MONITORAMENTO as the real one
// would (send 'A' or 'P', cancellation 'C', window 1). Header only: the test
// links the integrations' core.
#include "integrations/core/ClienteReclassificacao.h"
#include "integrations/core/IntegracaoSafeTrace.h"
#include "integrations/core/MonitoramentoViagemSoap.h"
#include "integrations/core/MonitoramentoViagensConsole.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TQuery.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace FakeServicosViagem {

inline QString numero(double valor)
{
    return QString::number(qlonglong(valor));
}

inline void gravaStatus(const QString &romaneio, const QString &status, const QVariant &protocolo = QVariant())
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("update kaldo_ven.romaneio set status_monitoramento = :status,"
                                 " protocolo_envio_moni = coalesce(:protocolo, protocolo_envio_moni)"
                                 " where sequencial_romaneio = :romaneio"));
    q.ParamByName(QStringLiteral("status")).SetAsString(status);
    TParam &p = q.ParamByName(QStringLiteral("protocolo"));
    p.SetAsInteger(protocolo.toInt());
    if (!protocolo.isValid())
        p.Clear();  // a typed null keeps the protocol already stored
    q.ParamByName(QStringLiteral("romaneio")).SetAsLargeInt(romaneio.toLongLong());
    q.ExecSQL();
}

} // namespace FakeServicosViagem

// The SOAP trip service: per load list a scripted code and message (default
// 1 and "1 - Viagem importada com sucesso") or a failure.
class FakeViagemSoap final : public ServicoViagemMonitoramento
{
public:
    struct Chamada
    {
        QString operacao;  // "envio" or "cancelamento"
        double empresa = 0;
        QString romaneio;
        int protocolo = 0;
        QString cnpj;
        bool gravar = false;
    };
    QList<Chamada> chamadas;
    QHash<QString, QPair<int, QString>> respostas;  // by load list
    QHash<QString, QString> falhas;                 // by load list: the exception's text

    FakeViagemSoap() : m_anterior(ServicoViagemMonitoramento::Install(this)) {}
    ~FakeViagemSoap() override { ServicoViagemMonitoramento::Install(m_anterior); }

    void EnviarViagemMonitoramento(QString &XmlEnvio, QString &XmlRetorno, int &Codigo, double CodigoEmpresa,
                                   double SequencialRomaneio, bool Gravar, QString &Mensagem) override
    {
        const QString romaneio = FakeServicosViagem::numero(SequencialRomaneio);
        chamadas << Chamada{QStringLiteral("envio"), CodigoEmpresa, romaneio, 0, QString(), Gravar};
        Codigo = -1;
        responder(romaneio, Codigo, Mensagem);
        XmlEnvio = QStringLiteral("<ImportarViagem/>");
        XmlRetorno = QStringLiteral("<ImportarViagemResponse/>");
        if (Gravar)
            FakeServicosViagem::gravaStatus(romaneio, Codigo > 0 ? QStringLiteral("A") : QStringLiteral("P"),
                                            Codigo > 0 ? QVariant(Codigo) : QVariant());
    }

    void CancelarViagemMonitoramento(int Protocolo, const QString &SequencialRomaneio, const QString &Cnpj,
                                     double CodigoEmpresa, QString &XmlRetorno, int &Codigo, bool Gravar,
                                     QString &Mensagem) override
    {
        chamadas << Chamada{QStringLiteral("cancelamento"), CodigoEmpresa, SequencialRomaneio, Protocolo, Cnpj, Gravar};
        Codigo = -1;
        responder(SequencialRomaneio, Codigo, Mensagem);
        XmlRetorno = QStringLiteral("<CancelarViagemResponse/>");
        if (Gravar && Codigo > 0)
            FakeServicosViagem::gravaStatus(SequencialRomaneio, QStringLiteral("C"));
    }

    QStringList romaneios(const QString &operacao) const
    {
        QStringList r;
        for (const Chamada &c : chamadas)
            if (c.operacao == operacao)
                r << c.romaneio;
        return r;
    }

private:
    void responder(const QString &romaneio, int &Codigo, QString &Mensagem)
    {
        if (falhas.contains(romaneio))
            throw Exception(falhas.value(romaneio));
        const QPair<int, QString> r =
            respostas.value(romaneio, qMakePair(1, QStringLiteral("1 - Viagem importada com sucesso")));
        Codigo = r.first;
        Mensagem = r.second;
    }
    ServicoViagemMonitoramento *m_anterior;
};

// The traceability export: records (operation, company, load list); a load
// list in falhas raises.
class FakeSafeTrace final : public ServicoSafeTrace
{
public:
    struct Chamada
    {
        int operacao = 0;
        double empresa = 0;
        QString romaneio;
    };
    QList<Chamada> chamadas;
    QSet<QString> falhas;

    FakeSafeTrace() : m_anterior(ServicoSafeTrace::Install(this)) {}
    ~FakeSafeTrace() override { ServicoSafeTrace::Install(m_anterior); }

    void IntegrarSafeTrace(QString &XML, int Operacao, double CodigoEmpresa, double SequencialRomaneio) override
    {
        const QString romaneio = FakeServicosViagem::numero(SequencialRomaneio);
        chamadas << Chamada{Operacao, CodigoEmpresa, romaneio};
        if (falhas.contains(romaneio))
            throw Exception(QStringLiteral("Falha no envio do XML. Erro: recusado"));
        XML = QStringLiteral("<romaneio/>");
    }

private:
    ServicoSafeTrace *m_anterior;
};

// The trip-monitoring window's factory: every window records its owner,
// company, load list and the steps run; per load list it registers the trip
// (vViagemFaturada, status 1) or not, with a scripted memo text, or raises
// in btn_EnviaClick.
class FakeJanelasViagem
{
public:
    struct Janela
    {
        QObject *owner = nullptr;
        int empresa = 0;
        QString romaneio;
        QStringList passos;
        bool viva = true;
    };
    std::shared_ptr<QList<Janela>> janelas = std::make_shared<QList<Janela>>();
    QSet<QString> naoFaturadas;
    QHash<QString, QString> falhas;

    FakeJanelasViagem()
    {
        m_anterior = DefineFabricaViagemMonitoramento([this](QObject *owner, int empresa, double romaneio) {
            janelas->append(Janela{owner, empresa, FakeServicosViagem::numero(romaneio), {}, true});
            return std::unique_ptr<TViagemMonitoramento>(new Fake(*this, int(janelas->size()) - 1));
        });
    }
    ~FakeJanelasViagem() { DefineFabricaViagemMonitoramento(m_anterior); }

    int vivas() const
    {
        int n = 0;
        for (const Janela &j : *janelas)
            n += j.viva ? 1 : 0;
        return n;
    }

private:
    class Fake final : public TViagemMonitoramento
    {
    public:
        Fake(FakeJanelasViagem &f, int indice) : m_janelas(f.janelas), m_indice(indice), m_fabrica(&f) {}
        ~Fake() override { (*m_janelas)[m_indice].viva = false; }
        void FormShow() override { janela().passos << QStringLiteral("FormShow"); }
        void btn_EnviaClick() override
        {
            Janela &j = janela();
            j.passos << QStringLiteral("btn_EnviaClick");
            if (m_fabrica->falhas.contains(j.romaneio))
                throw Exception(m_fabrica->falhas.value(j.romaneio));
            m_faturada = !m_fabrica->naoFaturadas.contains(j.romaneio);
            m_memo = m_faturada ? QStringLiteral("Viagem %1 registrada").arg(j.romaneio)
                                : QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
            if (m_faturada)
                FakeServicosViagem::gravaStatus(j.romaneio, QStringLiteral("1"));
        }
        QString memoRetorno() const override { return m_memo; }
        bool vViagemFaturada() const override { return m_faturada; }

    private:
        Janela &janela() { return (*m_janelas)[m_indice]; }
        std::shared_ptr<QList<Janela>> m_janelas;
        int m_indice;
        FakeJanelasViagem *m_fabrica;
        bool m_faturada = false;
        QString m_memo;
    };
    TFabricaViagemMonitoramento m_anterior;
};

// The reclassification webhook: records (id, operation, kind, reply form)
// and answers from the script (then "OK"); an answer starting "raise:"
// raises the rest.
class FakeReclassificacao final : public ClienteReclassificacao
{
public:
    QList<QStringList> chamadas;
    QStringList respostas;

    FakeReclassificacao() : m_anterior(ClienteReclassificacao::Install(this)) {}
    ~FakeReclassificacao() override { ClienteReclassificacao::Install(m_anterior); }

    QString Post_Reclassificacao(const QString &AId_Reclassificacao, const QString &AOperacao,
                                 const QString &ATipoReclassificacao, const QString &AJsonRetorno) override
    {
        chamadas << QStringList{AId_Reclassificacao, AOperacao, ATipoReclassificacao, AJsonRetorno};
        const QString r = respostas.isEmpty() ? QStringLiteral("OK") : respostas.takeFirst();
        if (r.startsWith(QLatin1String("raise:")))
            throw Exception(r.mid(6));
        return r;
    }

private:
    ClienteReclassificacao *m_anterior;
};
