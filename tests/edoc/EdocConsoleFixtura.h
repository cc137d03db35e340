#pragma once
// The console over a test database and the fake manager: the carrier of
// MdfeCadastros with its manager settings, released manifests handed over
// under key 16, and the console run through the dialog service.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocCancelamento.h"
#include "framework/core/U_RotinasBD.h"
#include "mdfe/MdfeCadastros.h"
#include "support/ConsoleEdoc.h"
#include "support/FakeManager.h"
#include "support/ScriptedDialogs.h"

#include <QTest>
#include <functional>
#include <memory>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace EdocConsole {

inline const QString Grupo = QStringLiteral("G 1&x");
inline const QString Usuario = QStringLiteral("operador");
inline const QString Senha = QStringLiteral("s3nh@&x;=Zq");
inline const QString CnpjEmpresa = QStringLiteral("12345678000195");
inline const QString CnpjEmitente = QStringLiteral("12.345.678/0001-95");

// The access key the console tests give manifest id.
inline QString chaveManifesto(qlonglong id)
{
    return QStringLiteral("3526111234567800019558001%1100000001").arg(id, 9, 10, QLatin1Char('0')) + QLatin1Char('0');
}

struct Fixtura
{
    std::unique_ptr<DbFixture> db;
    FakeManager manager;
    ScriptedDialogs dialogs;

    explicit Fixtura(std::unique_ptr<DbFixture> base = MdfeCadastros::banco()) : db(std::move(base))
    {
        db->exec(QStringLiteral("insert into kaldo_nfe.parametros (codigo_empresa) values (1) on conflict do nothing"));
        db->exec(QStringLiteral(
                     "update kaldo_nfe.parametros set edoc_host = '127.0.0.1', edoc_porta = '%1', edoc_grupo = '%2',"
                     " edoc_usuario = '%3', edoc_senha = '%4', edoc_delimitador = '|',"
                     " edoc_motivos_contingencia = 'Sem sinal; ;Falha SEFAZ', impressoras_edoc = 'Expedição; ;Fiscal'"
                     " where codigo_empresa = 1")
                     .arg(manager.port())
                     .arg(Grupo, Usuario, QString(Senha).replace(QLatin1Char('\''), QStringLiteral("''"))));
        db->exec(QStringLiteral("insert into kaldo_ven.parametros (codigo_empresa, permite_contigencia_fsda)"
                                " values (1, 1) on conflict (codigo_empresa) do update set permite_contigencia_fsda = 1"));
    }

    QByteArray cookie(const QString &cnpj = CnpjEmitente) const
    {
        return QStringLiteral("ManagerAPIWeb=cnpj=%1&grupo=%2&usuario=%3&senha=%4;")
            .arg(cnpj, Grupo, Usuario, Senha)
            .toUtf8();
    }

    // A released manifest of the carrier.
    qlonglong liberado(qlonglong id, const QString &extra = {})
    {
        MdfeCadastros::manifesto(*db, id, extra);
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_fechamento = 'F' where id_mdfe = %1").arg(id));
        return id;
    }

    // A released manifest in the given status (A, E, C...) with its key
    // and protocol, known to the manager (CANCELADA for C, else AUTORIZADA).
    qlonglong conhecido(qlonglong id, const QString &situacao, const QString &extra = {})
    {
        QString sets = QStringLiteral("situacao_mdfe = '%1', chave_acesso = '%2', numero_protocolo = '9352600000%3',"
                                      " emitente_uf_codigo_ibge = 35, emitente_municipio_codigo = 3509502")
                           .arg(situacao, chaveManifesto(id))
                           .arg(id);
        if (!extra.isEmpty())
            sets += QStringLiteral(", ") + extra;
        liberado(id, sets);
        FakeManager::Documento doc;
        doc.chave = chaveManifesto(id);
        doc.situacao = situacao == QLatin1String("C") ? QStringLiteral("CANCELADA") : QStringLiteral("AUTORIZADA");
        doc.cstat = QStringLiteral("100");
        doc.motivo = QStringLiteral("Autorizado o uso do MDF-e");
        doc.numero = QString::number(id);
        doc.serie = QStringLiteral("1");
        doc.protocolo = QStringLiteral("9352600000%1").arg(id);
        doc.xml = QStringLiteral("<mdfeProc><MDFe Id=\"MDFe%1\">ç</MDFe></mdfeProc>").arg(chaveManifesto(id));
        manager.store(doc);
        return id;
    }

    void entregar(const QList<qlonglong> &ids)
    {
        LimpaClausulaIn(16);
        for (qlonglong id : ids)
            InsereClausulaIn(16, id);
    }

    void employee()
    {
        db->exec(QStringLiteral("insert into kaldo_rh.funcionario (username, id_entidade) values (upper(session_user), 20)"
                                " on conflict do nothing"));
    }
};

using Console = ConsoleEdoc;

// Runs gerenciarMDFe; the modal run hands the shown window to check.
inline void abrir(Fixtura &f, Console &c, const std::function<void(TF_eDoc &)> &check)
{
    f.dialogs.answerModal([&](QWidget &w) {
        check(static_cast<TF_eDoc &>(w));
        return int(mrOk);
    });
    c->gerenciarMDFe();
}

// The console opened over one authorised manifest (as the print tests need
// a shown console); the action runs on the shown window.
inline void executarNoConsole(Fixtura &f, const std::function<void(TF_eDoc &)> &acao)
{
    f.liberado(1, QStringLiteral("situacao_mdfe = 'A'"));
    f.entregar({1});
    Console c;
    bool visto = false;
    abrir(f, c, [&](TF_eDoc &w) {
        visto = true;
        acao(w);
    });
    QVERIFY(visto);
}

inline QStringList linhasLog(const TF_eDoc &c)
{
    return c.RichProgresso->toPlainText().split(QLatin1Char('\n'));
}

// The cancellation dialog: the justification, then OK (or Sair).
inline void dialogoCancelamento(ScriptedDialogs &dialogs, const QString &justificativa, bool confirmar = true)
{
    dialogs.answerModal([justificativa, confirmar](QWidget &w) {
        auto &d = static_cast<TF_eDocCancelamento &>(w);
        d.MemoJustificativaCancelamento->setPlainText(justificativa);
        (confirmar ? d.SpeedButton3 : d.B_Sair)->click();
        return int(confirmar ? mrOk : mrCancel);
    });
}

} // namespace EdocConsole
