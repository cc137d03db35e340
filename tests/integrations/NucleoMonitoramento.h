#pragma once
// What the trip-monitoring core tests share: a fresh database with the
// registry and load lists of MonitoramentoFixtura, the fake services and a
// core whose window lines are recorded.
#include "MonitoramentoFixtura.h"

#include "integrations/core/MonitoramentoViagens.h"

#include <QStringList>
#include <memory>

struct LinhaRecebida
{
    QString texto;
    int cor;
};

inline const QString kCarimbo = QStringLiteral("dd/MM/yyyy HH:mm:ss");

class NucleoMonitoramento
{
protected:
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeRoteirizador> fake;
    std::unique_ptr<TMonitoramentoViagens> m;
    QList<LinhaRecebida> linhas;

    void prepara()
    {
        db = std::make_unique<DbFixture>();
        RegistroFixtura::bancoHost(*db);
        fake = std::make_unique<FakeRoteirizador>();
        MonitoramentoFixtura::registra(*db, fake->url());
        linhas.clear();
    }
    void encerra()
    {
        m.reset();
        fake.reset();
        db.reset();
    }
    // A core on company and load list, shown.
    void abre(int empresa, int romaneio)
    {
        m = std::make_unique<TMonitoramentoViagens>();
        m->linhaJanela = [this](const QString &texto, int cor) { linhas.append({texto, cor}); };
        m->vCodigoEmpresa = empresa;
        m->vSequencialRomaneio = romaneio;
        m->FormShow();
    }
    // The lines of one colour (all of them by default).
    QStringList textos(int cor = -2) const
    {
        QStringList out;
        for (const LinhaRecebida &l : linhas) {
            if (cor == -2 || l.cor == cor)
                out.append(l.texto);
        }
        return out;
    }
};
