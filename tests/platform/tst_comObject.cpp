// The late-bound object layer: the production factory registers no class,
// properties by dotted path (names in any case), collections with Clear,
// Add, Count and Item, methods by name, and an observer that hears every
// call with its path from the observed object.
#include "platform/core/ComObject.h"
#include "platform/core/Exceptions.h"

#include <QtTest>

// Tests of the object layer that stands in for automation components, without any database. The
// objects are built inside each test; the factory is shared by the whole process, so the test that
// replaces it puts the former one back.
class TestComObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testFabricaDeProducaoNaoConheceClasse()
    {
        // Installing an empty factory gives the state in which no class is known. Install()
        // returns the factory that was there, kept for the end of the test.
        const ComObjectFactory::Factory anterior = ComObjectFactory::Install({});
        try {
            CreateOleObject(QStringLiteral("CobreBemX.ContaCorrente"));
            QFAIL("an object was made");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Componente COM não registrado: CobreBemX.ContaCorrente"));
        }
        // This factory knows a single class and returns a null pointer for others.
        // CreateOleObject() must turn that null into an exception, so callers do not have to test
        // the pointer.
        ComObjectFactory::Install([](const QString &classe) -> TComObjectPtr {
            return classe == u"Teste.Objeto" ? std::make_shared<TComObject>(classe) : nullptr;
        });
        QCOMPARE(CreateOleObject(QStringLiteral("Teste.Objeto"))->ClassName(), QStringLiteral("Teste.Objeto"));
        QVERIFY_THROWS_EXCEPTION(Exception, CreateOleObject(QStringLiteral("Outra.Classe")));
        // Without this the tests that run later in the process would go on with the factory of
        // this one.
        ComObjectFactory::Install(anterior);
    }

    void testPropriedadesPorCaminho()
    {
        TComObject o;
        // Neither object on the path exists yet; writing the property creates them on the way.
        o.SetProperty(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.MargemSuperior"), 3);
        QCOMPARE(o.Property(QStringLiteral("padroesboleto.PADROESBOLETOIMPRESSO.margemsuperior")), QVariant(3));
        QCOMPARE(o.Object(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso")).Property(QStringLiteral("MargemSuperior")),
                 QVariant(3));
        // Reading a property that was never written gives an invalid QVariant and does not throw.
        QVERIFY(!o.Property(QStringLiteral("NuncaEscrita")).isValid());
        // The same last name directly on the root is another property, so the nested one keeps its
        // 3.
        o.SetProperty(QStringLiteral("MargemSuperior"), QStringLiteral("outra"));
        QCOMPARE(o.Property(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.MargemSuperior")), QVariant(3));
    }

    void testColecaoEMetodos()
    {
        TComObject conta;
        // The function given here makes the item for every Add, so each document gets an address
        // collection of its own.
        conta.DefineCollection(QStringLiteral("DocumentosCobranca"), [] {
            auto documento = std::make_shared<TComObject>(QStringLiteral("Documento"));
            documento->DefineCollection(QStringLiteral("EnderecosEmailSacado"));
            return documento;
        });
        int impressos = 0;
        conta.DefineMethod(QStringLiteral("ImprimeBoletosSemPreview"), [&impressos](TComObject &, const QVariantList &) {
            ++impressos;
            return TComResult{};
        });
        QStringList ouvidas;
        // The observer is set on the account alone and before any document exists. Documents added
        // later report to it as well, with their path seen from the account.
        conta.SetObserver([&ouvidas](const TComCall &c) { ouvidas << c.Text(); });

        conta.Invoke(QStringLiteral("DocumentosCobranca.Clear"));
        // The pointer kept here shares ownership, so the document can still be used after Clear
        // has removed it from the collection.
        TComObjectPtr doc = conta.Invoke(QStringLiteral("DocumentosCobranca.Add")).Object;
        QCOMPARE(doc->ClassName(), QStringLiteral("Documento"));
        doc->SetProperty(QStringLiteral("NossoNumero"), QStringLiteral("101"));
        doc->SetProperty(QStringLiteral("ValorDocumento"), 150.25);
        TComObjectPtr email = doc->Invoke(QStringLiteral("EnderecosEmailSacado.Add")).Object;
        // The argument is evaluated before the call, so the log shows the get of NossoNumero ahead
        // of the set of Nome.
        email->SetProperty(QStringLiteral("Nome"), doc->Property(QStringLiteral("NossoNumero")));
        // Names match in any case, so this adds a second document to the same collection and Count
        // gives 2.
        conta.Invoke(QStringLiteral("documentoscobranca.add"));
        QCOMPARE(conta.Invoke(QStringLiteral("DocumentosCobranca.Count")).Value, QVariant(2));
        QVERIFY(conta.Invoke(QStringLiteral("DocumentosCobranca.Item"), {0}).Object == doc);
        // Items count from 0, so with two documents index 2 is the first one outside.
        QVERIFY_THROWS_EXCEPTION(Exception, conta.Invoke(QStringLiteral("DocumentosCobranca.Item"), {2}));
        conta.Invoke(QStringLiteral("ImprimeBoletosSemPreview"));
        QCOMPARE(impressos, 1);
        try {
            // The arguments have different types to show how the log writes them, as (1, true).
            conta.Invoke(QStringLiteral("MetodoQueNaoExiste"), {1, true});
            QFAIL("an unknown method ran");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Método não suportado pelo objeto de automação: MetodoQueNaoExiste"));
        }
        conta.Invoke(QStringLiteral("DocumentosCobranca.Clear"));
        QCOMPARE(conta.Invoke(QStringLiteral("DocumentosCobranca.Count")).Value, QVariant(0));
        // A document cleared away no longer reports to the account.
        doc->SetProperty(QStringLiteral("NossoNumero"), QStringLiteral("999"));

        // The log keeps the names as the caller wrote them, with texts in quotes and numbers bare.
        // The calls that failed, Item(2) and MetodoQueNaoExiste, are in it too, so a call is
        // reported whatever its outcome. The write of "999" is missing because the document was no
        // longer in the collection.
        QCOMPARE(ouvidas, (QStringList{
                              QStringLiteral("call DocumentosCobranca.Clear()"),
                              QStringLiteral("call DocumentosCobranca.Add()"),
                              QStringLiteral("set DocumentosCobranca[0].NossoNumero = \"101\""),
                              QStringLiteral("set DocumentosCobranca[0].ValorDocumento = 150.25"),
                              QStringLiteral("call DocumentosCobranca[0].EnderecosEmailSacado.Add()"),
                              QStringLiteral("get DocumentosCobranca[0].NossoNumero -> \"101\""),
                              QStringLiteral("set DocumentosCobranca[0].EnderecosEmailSacado[0].Nome = \"101\""),
                              QStringLiteral("call documentoscobranca.add()"),
                              QStringLiteral("call DocumentosCobranca.Count()"),
                              QStringLiteral("call DocumentosCobranca.Item(0)"),
                              QStringLiteral("call DocumentosCobranca.Item(2)"),
                              QStringLiteral("call ImprimeBoletosSemPreview()"),
                              QStringLiteral("call MetodoQueNaoExiste(1, true)"),
                              QStringLiteral("call DocumentosCobranca.Clear()"),
                              QStringLiteral("call DocumentosCobranca.Count()"),
                          }));
    }
};

QTEST_MAIN(TestComObject)
#include "tst_comObject.moc"
