// Builds manifests with 10 and with 100 CT-e, each CT-e with its CIOT, toll
// voucher, insurance with an endorsement and taker, all already copied into
// the manifest. Then adds one more CT-e at a time and runs the copy: the
// statements sent must be the same for both sizes (the existence checks
// read the manifest's rows in one statement each), and the add on the
// manifest of 100 must take within twice the time of the one of 10.
#include "mdfe/core/ImportaDadosCTe.h"
#include "platform/core/StatementCount.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRodadas = 7;

// CT-e ids first..first+count-1, each with data of its own.
void ctes(DbFixture &db, int first, int count)
{
    const QString serie = QStringLiteral("generate_series(%1, %2) g").arg(first).arg(first + count - 1);
    db.exec(QStringLiteral(
        "insert into kaldo_fis.cte (id_cte, situacao, mrodo_rntrc, registro_ciot, cnpj_responsavel_ciot, tomador_papel,"
        " remetente_id_entidade, remetente_cnpj, remetente_razao_social, tomador_cnpj)"
        " select g, 'A', '00123456', g, '12345678000195', 0, 1, lpad(g::text, 14, '0'), 'CLIENTE ' || g,"
        " lpad(g::text, 14, '0') from %1;"
        "insert into kaldo_fis.cte_vale_pedagio (id_cte, cnpj_fornecedor, cnpj_pagamento, numero_comprovante,"
        " valor_vale_pedagio) select g, '56789012000143', '12345678000195', 'VP' || g, 10 from %1;"
        "insert into kaldo_fis.cte_seguro (id_cte, id_seguradora, responsavel_seguro, nome_seguradora, numero_apolice,"
        " numero_averbacao) select g, 1, 5, 'SEGURA', 'AP' || g, 'AV' || g from %1;")
                .arg(serie));
}

void documentos(DbFixture &db, qlonglong idMdfe, int first, int count)
{
    db.exec(QStringLiteral("insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, id_cte, informar_cte_nfe)"
                           " select %1, 1, g, 1 from generate_series(%2, %3) g")
                .arg(idMdfe).arg(first).arg(first + count - 1));
}

struct Medida
{
    qint64 comandos = 0;
    double ms = 0;
};

// Adds CT-e `proximo` to the manifest and runs the copy once.
Medida acrescenta(DbFixture &db, qlonglong idMdfe, int proximo)
{
    documentos(db, idMdfe, proximo, 1);
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer t;
    t.start();
    ImportaDadosCTe::ImportarDadosCTe(true, idMdfe, QStringLiteral("12345678000195"), QString());
    Medida m;
    m.ms = double(t.nsecsElapsed()) / 1e6;
    m.comandos = StatementCount::Executed() - antes;
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DbFixture db;
    db.dataBase();
    db.exec(QStringLiteral(
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade) values"
        " (1, 1, 'CLIENTE', '11.111.111/0001-11', 'J'), (2, 2, 'SEGURADORA', '33.333.333/0001-33', 'J');"
        "insert into kaldo_fis.seguradora (id_seguradora, id_entidade) values (1, 2);"
        "insert into kaldo_fis.mdfe (id_mdfe, situacao_fechamento) values (10, 'A'), (100, 'A');"));
    // Manifest 10: CT-e 1-10 (+ 1001-1099 to add); manifest 100: CT-e
    // 101-200 (+ 2001-2099 to add).
    ctes(db, 1, 10);
    ctes(db, 101, 100);
    ctes(db, 1001, kRodadas);
    ctes(db, 2001, kRodadas);
    documentos(db, 10, 1, 10);
    documentos(db, 100, 101, 100);
    ImportaDadosCTe::ImportarDadosCTe(true, 10, QStringLiteral("12345678000195"), QString());
    ImportaDadosCTe::ImportarDadosCTe(true, 100, QStringLiteral("12345678000195"), QString());
    db.exec(QStringLiteral("analyze"));

    std::vector<double> ms10, ms100;
    qint64 comandos10 = 0, comandos100 = 0;
    bool constante = true;
    for (int i = 0; i < kRodadas; ++i) {
        const Medida a = acrescenta(db, 10, 1001 + i);
        const Medida b = acrescenta(db, 100, 2001 + i);
        ms10.push_back(a.ms);
        ms100.push_back(b.ms);
        if (i > 0 && (a.comandos != comandos10 || b.comandos != comandos100))
            constante = false;
        comandos10 = a.comandos;
        comandos100 = b.comandos;
    }
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double m10 = mediana(ms10), m100 = mediana(ms100);
    const bool mesmosComandos = constante && comandos10 == comandos100;
    const bool dentroDoDobro = m100 <= 2 * m10;
    std::printf("add to a manifest of %3d CT-e: %3lld statements, median %7.2f ms\n", 10,
                static_cast<long long>(comandos10), m10);
    std::printf("add to a manifest of %3d CT-e: %3lld statements, median %7.2f ms\n", 100,
                static_cast<long long>(comandos100), m100);
    std::printf("statements equal: %s; 100th within 2x the 10th: %s (%.2fx)\n", mesmosComandos ? "yes" : "NO",
                dentroDoDobro ? "yes" : "NO", m100 / m10);
    return mesmosComandos && dentroDoDobro ? 0 : 1;
}
