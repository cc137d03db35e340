#pragma once
// Service notes (NFS-e) for the console's NFS-e tab, written straight into
// the test database over NFeFixtura's registers: company 1 (Joinville, or
// Birigui when asked) with its manager settings pointed at the fake manager,
// its municipal registration and finance e-mail, and notes of series 2 to
// the customer Comercial Paraná, each with its outgoing note, two service
// items and a chosen number of receivable titles. The console runs modally
// through the dialog service with the follow-ups recorded.
#include "NFeCancelamentoFixtura.h"

#include "edoc/core/NFSeEnvio.h"
#include "framework/core/U_RotinasBD.h"
#include "support/FakeManagerNFSe.h"

namespace NFSeFixtura {

using namespace NFeCancelamentoFixtura;

// The key of KALDO.CLAUSULA_IN the tests hand their notes over under.
constexpr int kChave = 30;

struct AmbienteNFSe : Ambiente
{
    FakeManagerNFSe nfse{manager, kCnpjEmpresa};
    QStringList chaves;  // RPS numbers the key dialog showed

    AmbienteNFSe()
    {
        db->exec(QStringLiteral(
            "update kaldo_fis.empresa set inscricao_municipal = '778899', email_financeiro = 'financeiro@kaldo.test'"
            " where codigo_empresa = 1;"
            "update kaldo_ven.entidade_email set email = trim(email);"
            "update kaldo_ven.entidade set inscricao_municipal = '112233' where id_entidade = 20;"
            "update kaldo_fin.cliente set codigo_cliente = 2020, endereco = 'Av. Sete de Setembro, 200',"
            " endereco_cobranca = 'Caixa Postal 55, Curitiba' where id_entidade = 20;"));
    }

    void birigui() { db->exec(QStringLiteral("update kaldo_fis.empresa set cidade = 'Birigui' where codigo_empresa = 1")); }

    // A service note in D: number, its outgoing note (88000 + id), two
    // service items and `titulos` receivable titles of 100.00 + 50.25 each.
    void nota(qlonglong id, qlonglong numero, int titulos, const QString &situacao = QStringLiteral("D"))
    {
        db->exec(QStringLiteral(
                     "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento,"
                     " situacao, data_emissao, data_criacao, tipo_documento, origem, emitente, id_entidade_dest, nome_dest,"
                     " valor_total, forma_emissao) values (%1, 1, 'NFSE', '2', %2, '%3', timestamp '2026-11-05 10:30:00',"
                     " timestamp '2026-11-05 10:00:00' + interval '%1 seconds', 1, 'A', 1, 20, 'Comercial Paraná Ltda', 1500, 1);"
                     "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida,"
                     " codigo_atividade_servico, observacoes_corpo) values (%1, 800, 88000 + %1, '0107', 'Serviço de"
                     " frete refrigerado');"
                     "insert into kaldo_mat.item_nota_servico (id_item_nota_servico, sequencial_item_nota_servico,"
                     " sequencial_nota_saida, aliquota_iss, aliquota_inss, aliquota_irrf, aliquota_csll, codigo_atividade,"
                     " codigo_natureza_operacao, imposto_retido) values"
                     " (%1 * 10 + 1, 2, 88000 + %1, 2, 11, 1.5, 1, '0107', '1', 2),"
                     " (%1 * 10 + 2, 1, 88000 + %1, 3, 11, 1.5, 1, '0108', '2', 1);"
                     "insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, id_item_nota_servico, descricao,"
                     " quantidade, valor_unitario, valor_total, base_pis, aliquota_pis, base_cofins, aliquota_cofins) values"
                     " (%1 * 10 + 1, %1, %1 * 10 + 1, 'Frete refrigerado', 1, 1000, 1000, 1000, 1.65, 1000, 7.6),"
                     " (%1 * 10 + 2, %1, %1 * 10 + 2, 'Armazenagem', 2, 250.333, 500.67, 500.67, 1.65, 500.67, 7.6);")
                     .arg(id)
                     .arg(numero)
                     .arg(situacao));
        for (int t = 1; t <= titulos; ++t)
            db->exec(QStringLiteral("insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente,"
                                    " numero_titulo, data_vencimento, valor) values (%1 * 10 + %2, 2020, '%3/%2',"
                                    " date '2026-12-05' + (%2 - 1) * interval '1 month', 100 + 50.25 * %2);"
                                    "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber,"
                                    " sequencial_nota_saida) values (%1 * 10 + %2, 88000 + %1);")
                         .arg(id)
                         .arg(t)
                         .arg(numero));
    }

    // The notes under kChave, the console on its NFS-e tab; passos act
    // inside the modal run (the key dialog is recorded).
    void naAbaNFSe(const QList<qlonglong> &ids, const std::function<void(TF_eDoc &)> &passos)
    {
        LimpaClausulaIn(kChave);
        for (qlonglong id : ids)
            InsereClausulaIn(kChave, id);
        Console c;
        c->OnInformarChaveNFSe = [this](const QString &nrps) { chaves << nrps; };
        dialogs.answerModal([&](QWidget &w) {
            auto &console = static_cast<TF_eDoc &>(w);
            // Every note ticked, whatever its status.
            TQuery &lista = console.Q_NFSe;
            for (lista.First(); !lista.Eof(); lista.Next()) {
                lista.Edit();
                lista.FieldByName(QStringLiteral("SEL")).SetValue(1);
                lista.Post();
            }
            lista.First();
            passos(console);
            return int(mrOk);
        });
        c->gerenciarNFSe(kChave);
    }

    // The number voiding dialog from "Inutiliza" of the NFS-e tab with note
    // 6001 (or of the NF-e tab): passos run in it, then it is cancelled.
    void naInutilizacao(bool nfse, const std::function<void(QWidget &)> &passos)
    {
        const auto abrir = [&](TF_eDoc &c) {
            dialogs.answerModal([&](QWidget &w) {
                passos(w);
                return int(mrCancel);
            });
            c.btnInutilizaClick();
        };
        if (nfse)
            naAbaNFSe({6001}, abrir);
        else
            naAbaNFe(NFeFixtura::Nota, abrir);
    }

    // Only the notes of ids ticked on the console's NFS-e tab, as the clerk
    // leaves them; the current row stays where it was.
    static void marcarSomente(TF_eDoc &console, const QList<qlonglong> &ids)
    {
        TQuery &lista = console.Q_NFSe;
        const qlonglong atual = lista.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
        for (lista.First(); !lista.Eof(); lista.Next()) {
            lista.Edit();
            lista.FieldByName(QStringLiteral("SEL"))
                .SetValue(ids.contains(lista.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt()) ? 1 : 0);
            lista.Post();
        }
        lista.Locate(QStringLiteral("ID_NOTA_FISCAL"), atual);
    }

    // A note the manager holds.
    FakeManagerNFSe::Nota noManager(qlonglong id, const QString &nrps, const QString &situacao,
                                    const QString &handle = QString())
    {
        FakeManagerNFSe::Nota n;
        n.handle = handle.isEmpty() ? QStringLiteral("H%1").arg(id) : handle;
        n.idIntegracao = QString::number(id);
        n.cnpj = kCnpjEmpresa;
        n.nrps = nrps;
        n.serie = QStringLiteral("2");
        n.situacao = situacao;
        n.motivo = situacao == QLatin1String("AUTORIZADA") ? QStringLiteral("Autorizada") : QString();
        n.protocolo = QStringLiteral("P%1").arg(id);
        n.dtAutorizacao = QStringLiteral("05/11/2026 10:31:00");
        nfse.store(n);
        return n;
    }
};

} // namespace NFSeFixtura
