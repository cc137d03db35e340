/*
 * Sends trips and trip cancellations to a monitoring web service over SOAP, and holds tables
 * describing other parts of its contract. GetSiviraFullWebServiceSoap checks the address, picks
 * the XML namespace and returns a proxy that owns its SOAP client. The proxy writes the operation
 * into an envelope, sends it and reads the first child of the response into a Retorno, throwing
 * when that child or a numeric Id is lacking. Object arguments pass through EscreveRemotableSoap,
 * which recurses into lists. The declared operations, types and arrays are plain data, built on
 * first use into static lists.
 */
#include "integrations/core/SiviraFullWebService.h"

#include "platform/core/Settings.h"

#include <QCoreApplication>
#include <QLoggingCategory>

// The QtInfoMsg threshold leaves debug output off by default, so the HTTP trace installed by
// GetSiviraFullWebServiceSoap appears once debug is enabled for this category.
Q_LOGGING_CATEGORY(lcMonitoramentoSoapHttp, "kaldo.integracao.monitoramento.soap", QtInfoMsg)

namespace SiviraFullWebService {

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    // Gives free functions and the proxy a tr() under this context. Renaming the context makes
    // lookups miss the existing translations, and tr() then returns the source text.
    Q_DECLARE_TR_FUNCTIONS(SiviraFullWebServiceSoap)
};

// Locale-independent decimal text: the separator is a point on every machine and there is no
// exponent. The shortest precision writes just the digits needed to read the same double back, so
// 0.1 gives "0.1" and 1500.0 gives "1500".
QString decimalSoap(double valor)
{
    return QString::number(valor, 'f', QLocale::FloatingPointShortest);
}

// The instant's UTC clock: the database value the trip export set.
QString dataHoraSoap(const QDateTime &valor)
{
    // The Z is a quoted literal, not something Qt derives from the value, so toUTC() has to come
    // first. 09:30 at UTC-3 goes out as 12:30:00Z; without the conversion it would be labelled
    // 09:30 UTC. Fractions of a second are dropped.
    return valor.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

// Gives the element text of a single-valued property. Lists never get here from
// EscreveRemotableSoap, which expands them into child elements before calling this.
QString textoSoap(const TPropriedadeSoap &p)
{
    switch (p.tipo) {
    case TTipoPropriedadeSoap::Decimal: return decimalSoap(p.valor.toDouble());
    case TTipoPropriedadeSoap::DataHora: return dataHoraSoap(p.valor.toDateTime());
    // XML Schema booleans are lower-case words, so the two literals are spelled out here.
    case TTipoPropriedadeSoap::Booleano: return p.valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case TTipoPropriedadeSoap::Inteiro: return QString::number(p.valor.toLongLong());
    // Plain text and any type without a case of its own use the variant's own conversion. A new
    // type that needs a fixed wire format needs its own case above.
    default: return p.valor.toString();
    }
}

// "Login Senha IdUnidade:int programacao:programacao": names with their XML
// type, text when none is given.
QList<QPair<QString, QString>> parametros(const QString &lista, bool todosTexto = false)
{
    // Order is kept, so the result lists the parameters as the table declares them.
    QList<QPair<QString, QString>> out;
    for (const QString &item : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList partes = item.split(QLatin1Char(':'));
        out.append({partes[0], todosTexto || partes.size() < 2 ? QStringLiteral("string") : partes[1]});
    }
    return out;
}

// One row of the operations table. The pointers refer to string literals, so rows own nothing and
// need no construction at run time.
struct TOperacaoSivira
{
    const char *nome;
    // Space-separated list in the format parametros() reads. A type must follow its name with a
    // colon and no space, or it would be taken for another parameter.
    const char *parametros;
    // Name of the result, empty when the operation declares none, as GravarLog does.
    const char *resultado;
    // True when the operation is also listed for the GET and POST bindings. Those bindings declare
    // every parameter as a string, whatever type the row gives.
    bool httpGetPost;
};

// The 25 operations the module does not call, CancelarViagem's signature
// for the GET and POST bindings, in declaration order.
const TOperacaoSivira kOperacoes[] = {
    {"sgrImportarProgramacao", "Login Senha CNPJUnidade IdUnidade:int programacao:programacao",
     "sgrAdicionarProgramacaoResult", false},
    {"sgrAdicionarProgramacao", "Login Senha CNPJUnidade IdUnidade:int programacao:programacao",
     "sgrAdicionarProgramacaoResult", false},
    {"sgrCancelaProgramacao",
     "Login Senha CNPJUnidade IdUnidade:int cdProgramacao cdMotivoCancelaProg dsDetalhamentoCancela dsEmail",
     "sgrCancelaProgramacaoResult", true},
    {"sgrEditarProgramacao", "Login Senha CNPJUnidade IdUnidade:int programacao:programacao",
     "sgrEditarProgramacaoResult", false},
    {"sgrRetornaReservasCliente", "Login Senha CNPJUnidade IdUnidade:int dtInicial:dateTime dtFinal:dateTime",
     "sgrRetornaReservasClienteResult", true},
    {"Autenticar", "Login Senha", "Retorno", true},
    {"ImportarVendedor", "Login Senha Vendedor:Pessoa", "Retorno", false},
    {"ImportarGerente", "Login Senha Gerente:Pessoa", "Retorno", false},
    {"ImportarSupervisor", "Login Senha Supervisor:Pessoa", "Retorno", false},
    {"ImportarPromotor", "Login Senha Promotor:Pessoa", "Retorno", false},
    {"ImportarMotorista", "Login Senha Motorista:Motorista", "Retorno", false},
    {"GravarLog", "Login Senha Texto Arquivo", "", true},
    {"ImportarCliente", "Login Senha Cliente:Cliente", "Retorno", false},
    {"ImportarTransportadora", "Login Senha Transportadora:Transportadora", "Retorno", false},
    {"ImportarProduto", "Login Senha Produto:Produto", "Retorno", false},
    {"RetornarViagemDevolucao",
     "Login Senha CNPJEmissor viagemFechadas:boolean viagensCanceladas:boolean periodoHoras:int",
     "ArrayOfRetornoDevolucao", true},
    {"CancelarViagem", "Login Senha IdViagem:int Identificador Cnpj Anomalia", "Retorno", true},
    {"ConsultaIndicadores",
     "Login Senha IdUnidade:int TipoRetorno CNPJTransportadora InicioPeriodo:dateTime FimPeriodo:dateTime",
     "ArrayOfIndicadores", false},
    {"ImportarRoteiroViagem", "Login Senha Roteiro:RoteiroViagem", "Retorno", false},
    {"RetornarAnomalias", "Login Senha CNPJEmissor viagemFechadas:boolean viagensCanceladas:boolean periodoHoras:int",
     "ArrayOfAnomalia", true},
    {"RetornarNFsEntregues", "Login Senha CNPJEmissor viagemFechadas:boolean periodoHoras:int", "ArrayOfNotaEntregue",
     true},
    {"RetornarStatusVeiculo", "Login Senha Placa", "StatusVeiculo", true},
    {"ConsultarPlacaDisponivel", "Login Senha Placa", "StatusVeiculo", true},
    {"ImportarViagemFaturada", "Login Senha Viagem:Viagem", "Retorno", false},
    {"ImportarViagemPlanejada", "Login Senha ViagemPlanejada:ViagemPlanejada", "Retorno", false},
    {"CancelarViagemPlanejada", "Login Senha IdViagem:int Identificador Anomalia", "Retorno", true},
};

// One row of the declared types, with string literals that SiviraFullWebServiceTipos expands into
// a TTipoSoapDeclarado.
struct TTipoSivira
{
    // Tells rows apart. The XML name cannot, because ReturnDataset and ReturnDataset2 share the
    // same tipoXml.
    const char *classe;
    const char *tipoXml;
    // Class this one extends, empty for none. StatusVeiculo, for example, names StatusVeiculo2 as
    // base and lists no properties itself, so its fields are found by following the base.
    const char *base;
    // "nome:tipo" each, "?" after the type: optional, "~": nillable.
    const char *propriedades;
};

// Long property lists are adjacent literals that the compiler joins, so each piece but the last
// must end in a space. Without it "CDCIDDEST:string?" and "DSNOMECIDDEST:string?" would fuse into
// one item, and propriedades() would yield a single property of type "string?DSNOMECIDDEST". Not
// every type named in the tables has a row: Viagem and Retorno, for instance, appear only as
// names.
const TTipoSivira kTipos[] = {
    {"sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult", "",
     "sgrRetornaReservasCliente:sgrRetornaReservasCliente?"},
    {"ReturnDataset", "ReturnDataset", "", "schema:xml"},
    {"ReturnDataset2", "ReturnDataset", "", "schema:xml"},
    {"sgrRetornaReservasCliente", "sgrRetornaReservasCliente", "", "Table:ArrayOfTable1?"},
    {"sgrRetornaReservasClienteResult", "sgrRetornaReservasClienteResult", "sgrRetornaReservasClienteResult2", ""},
    {"sgrAdicionarProgramacaoResult", "sgrAdicionarProgramacaoResult", "",
     "ReturnID:int ReturnDescription:string? ReturnDataset:ReturnDataset?"},
    {"Table1", "Table1", "",
     "CDMONIT:string? CDPROGRAMACAO:string? NRPLACA:string? CARRETA1:string? NRCPFMOT:string? DSMOT:string? "
     "FLSITUACAO:string? DSFLSITUACAO:string? CDCIDORIG:string? DSNOMECIDORIG:string? CDCIDDEST:string? "
     "DSNOMECIDDEST:string? NRCONTROLEPROGRAMACAO1:string? NRCONTROLEPROGRAMACAO2:string? "
     "NRCONTROLEPROGRAMACAO3:string? NRCONTROLEPROGRAMACAO4:string? NRCONTROLEPROGRAMACAO6:string? DTINCL:dateTime "
     "CARACTERISTICAVEICULO:string? DSNOMEDESTINATARIO:string? DTPREVORIG:dateTime DTPREVCHEGADA:dateTime "
     "DTULTPOS:dateTime PROGRAMADORINCLUSAO:string?"},
    {"sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult", "", "Codigo:int Mensagem:string?"},
    {"sgrCancelaProgramacaoResult", "sgrCancelaProgramacaoResult", "sgrCancelaProgramacaoResult2", ""},
    {"sgrEditarProgramacaoResult", "sgrEditarProgramacaoResult", "",
     "ReturnID:int ReturnDescription:string? ReturnDataset:ReturnDataset2?"},
    {"programacao", "programacao", "",
     "nrProgramacao:string? cdProduto:string? vlPeso:decimal~ cdTipoCarga:string? nrCGCCPFLocalCarregamento:string? "
     "dtPrevIniCarreg:dateTime dtPrevFimCarreg:dateTime dtConfirmacao:dateTime "
     "destinatarios:ArrayOfDestinatarioProgramacao?"},
    {"DestinatarioProgramacao", "DestinatarioProgramacao", "",
     "nrCGCCPFLocalDescarga:string? dsCliDestino:string? cdCidDestino:string? dtPrevChegada:dateTime "
     "cdProdutoDestinatario:string? vlProdutoDestinatario:decimal~ nrControleProgramacao1:string? Observacao:string? "
     "flTrocaNota:string?"},
    {"Anomalia", "Anomalia", "",
     "TipoRetorno:int SenhaControle:string? CodigoMotivo:string? Motivo:string? IdSetor:int Setor:string? IdArea:int "
     "Area:string? Observacao:string? IdUsuario:int IdOperador:int LoginUsuario:string? Operador:string? "
     "NumeroViagem:string? CNPJUnidade:string? NumeroNF:string? SerieNF:string? Placa:string? IdViagem:int "
     "DevolucaoContabil:boolean ItensDevolvidos:ArrayOfItemAnomalia?"},
    {"CoordenadaRoteiro", "CoordenadaRoteiro", "", "Latitude:decimal Longitude:decimal Orderm:int"},
    {"Indicadores", "Indicadores", "",
     "TripId:int EfetividadeNF:decimal Devolucao:decimal Reentrega:decimal ViagensAprovadasFrio:decimal "
     "Homologacao:decimal Largada:decimal Motivo:string?"},
    {"RoteiroViagem", "RoteiroViagem", "",
     "Identificador:string? Placa:string? Coordenadas:ArrayOfCoordenadaRoteiro? Observacoes:string?"},
    {"ViagemPlanejada", "ViagemPlanejada", "",
     "Id:int Identificador:string? DataCriacao:dateTime DataEstimada:dateTime CodigoRota:string? IdVeiculo:int "
     "PesoTotal:decimal PesoLiquidoTotal:decimal CubagemTotal:decimal ValorTotal:decimal QtdCaixas:int "
     "QtdEntregas:int DataConfirmacao:dateTime~ Observacoes:string? IdEmbarcador:int~ IdUnidade:int~ "
     "IdCooperativa:int~ IdTransportadora:int~ Status:int Placa:string? CNPJUnidade:string? OrdemEmbarque:string? "
     "Doca:string? Entregas:ArrayOfEntregaPlanejada?"},
    {"EntregaPlanejada", "EntregaPlanejada", "",
     "Id:int DataCriacao:dateTime CodigoCliente:string? IdReferencia:int PesoTotal:decimal PesoLiquidoTotal:decimal "
     "CubagemTotal:decimal ValorTotal:decimal QtdCaixas:int Sequencia:int Observacoes:string? Status:int "
     "EstimativaInicio:dateTime EstimativaFim:dateTime"},
    {"StatusVeiculo2", "StatusVeiculo", "", "Placa:string? Status:string? CodigoStatus:int"},
    {"StatusVeiculo", "StatusVeiculo", "StatusVeiculo2", ""},
    {"ItemAnomalia", "ItemAnomalia", "",
     "Codigo:string? QtdeDevolvida:decimal~ PesoBrutoDevolvido:decimal~ PesoLiquidoDevolvido:decimal~ "
     "NFDevolucao:string? SerieNFDevolucao:string? CodigoMotivo:string? Motivo:string? IdSetor:int Setor:string? "
     "IdArea:int Area:string?"},
    {"NotaEntregue", "NotaEntregue", "",
     "Identificador:string? IdViagem:int Placa:string? NotaFiscal:string? Serie:int InicioEntrega:dateTime "
     "ConclusaoEntrega:dateTime EntregaManual:boolean IdOperador:int Operador:string?"},
    {"Pessoa", "Pessoa", "", "Cargo:string? Celular:string? Codigo:string? Email:string? Fone:string? Nome:string?"},
    {"Motorista", "Motorista", "",
     "Apelido:string? Nome:string? Endereco:string? Complemento:string? Cep:string? Cidade:string? Estado:string? "
     "RG:string? CPF:string? CNH:string? Categoria:string? TelefoneCasa:string? Celular:string? Email:string? "
     "DataAdmissao:dateTime~ DataDemissao:dateTime~ Ativo:boolean LicencaMotoristaVencimento:dateTime~ "
     "DataLicenca:dateTime~ NomePai:string? NomeMae:string? TempoServico:int DataValidadeCNH:dateTime~ "
     "TelefoneTrabalho:string?"},
    {"RetornoDevolucao", "RetornoDevolucao", "",
     "TipoRetorno:int SenhaControle:string? CodigoMotivo:string? Motivo:string? NumeroViagem:string? "
     "CNPJUnidade:string? NumeroNF:string? Placa:string? IdViagem:int ItensDevolvidos:ArrayOfItemDevolucao?"},
    {"ItemDevolucao", "ItemDevolucao", "",
     "Codigo:string? QtdeDevolvida:decimal~ ValorDevolvido:decimal~ PesoBrutoDevolvido:decimal~ "
     "PesoLiquidoDevolvido:decimal~ CubagemDevolida:decimal~ NFDevolucao:string? SerieNFDevolucao:string?"},
    {"Cliente", "Cliente", "",
     "Latitude:decimal Longitude:decimal Nome:string? Cidade:string? Codigo:string? Endereco:string? Email:string? "
     "Telefone:string? Cep:string? Bairro:string?"},
    {"Transportadora", "Transportadora", "",
     "Nome:string? NomeFantasia:string? CNPJ:string? Endereco:string? Complemento:string? CEP:string? Cidade:string? "
     "Estado:string? Fone:string? Fax:string? Celular:string? Fone2:string? Email:string? Skype:string? "
     "Email2:string? EmailsPanico:string? Observacoes:string? Website:string? Unidade:boolean Cooperativa:boolean"},
    {"Produto", "Produto", "",
     "Codigo:string? Descricao:string? Peso:decimal~ Cubagem:decimal~ Valor:decimal~ Unidade:string? Status:int"},
};

// Parses a property list from kTipos. "nrPlaca:string?" gives {nrPlaca, string, Opcional},
// "vlPeso:decimal~" gives {vlPeso, decimal, Nillable} and "ReturnID:int" gives {ReturnID, int,
// Sempre}. An empty list gives no properties.
QList<TTipoSoapDeclarado::Propriedade> propriedades(const QString &lista)
{
    QList<TTipoSoapDeclarado::Propriedade> out;
    // Taken by value because the mark is cut off the item below.
    for (QString item : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        TMarcaPropriedadeSoap marca = TMarcaPropriedadeSoap::Sempre;
        if (item.endsWith(QLatin1Char('?')))
            marca = TMarcaPropriedadeSoap::Opcional;
        else if (item.endsWith(QLatin1Char('~')))
            marca = TMarcaPropriedadeSoap::Nillable;
        // The mark has to go before the split, or it would stay attached to the type name.
        if (marca != TMarcaPropriedadeSoap::Sempre)
            item.chop(1);
        const QStringList partes = item.split(QLatin1Char(':'));
        // Unlike in parametros(), the type is mandatory: partes[1] is read without a size check,
        // so every item in kTipos must contain a colon.
        out.append({partes[0], partes[1], marca});
    }
    return out;
}

// SOAP implementation that the factory hands out behind the SiviraFullWebServiceSoap interface.
// Address and namespace are fixed at construction, and one client serves all calls made through
// the instance.
class SiviraFullWebServiceProxy final : public SiviraFullWebServiceSoap
{
public:
    // Takes ownership of the client, which chama() dereferences unchecked. The factory guarantees
    // that it is not null and that the address text and the namespace are not empty.
    SiviraFullWebServiceProxy(QUrl endereco, QString ns, std::unique_ptr<TClienteSoap> cliente)
        : m_endereco(std::move(endereco)), m_ns(std::move(ns)), m_cliente(std::move(cliente))
    {
    }

    // Sends the trip as a Viagem element after the credentials. EscreveRemotableSoap closes that
    // element itself, so the single writeEndElement() below closes the operation opened by
    // abreOperacao().
    Retorno ImportarViagem(const QString &Login, const QString &Senha, const Viagem &viagem) override
    {
        const QString operacao = QStringLiteral("ImportarViagem");
        TEnvelopeSoap envelope;
        // The writer belongs to the envelope, so this reference is valid only while the local
        // envelope lives.
        QXmlStreamWriter &w = abreOperacao(envelope, operacao, Login, Senha);
        EscreveRemotableSoap(w, m_ns, QStringLiteral("Viagem"), viagem);
        w.writeEndElement();
        return chama(operacao, envelope);
    }

    // Sends all four values even when a text is empty, since there is no optional marking here: an
    // empty Anomalia still produces its element. The elements follow the order in which kOperacoes
    // declares this operation's parameters.
    Retorno CancelarViagem(const QString &Login, const QString &Senha, qint64 IdViagem, const QString &Identificador,
                           const QString &Cnpj, const QString &Anomalia) override
    {
        const QString operacao = QStringLiteral("CancelarViagem");
        TEnvelopeSoap envelope;
        QXmlStreamWriter &w = abreOperacao(envelope, operacao, Login, Senha);
        w.writeTextElement(m_ns, QStringLiteral("IdViagem"), QString::number(IdViagem));
        w.writeTextElement(m_ns, QStringLiteral("Identificador"), Identificador);
        w.writeTextElement(m_ns, QStringLiteral("Cnpj"), Cnpj);
        w.writeTextElement(m_ns, QStringLiteral("Anomalia"), Anomalia);
        // Closes the operation element; this must come before chama(), which sends the envelope as
        // it stands.
        w.writeEndElement();
        return chama(operacao, envelope);
    }

    // Route for operations that have no method on the proxy. It builds no envelope and does not
    // use the client; it passes the name on with the SOAP table, from which CancelarViagem is left
    // out because it has a real method.
    void Invoca(const QString &operacao) override
    {
        FalhaOperacaoNaoChamada(SiviraFullWebServiceOperacoes(TInterfaceSivira::Soap),
                                QStringLiteral("SiviraFullWebServiceSoap"), operacao);
    }

private:
    // Opens the operation element and writes the credentials, which come first in both calls. The
    // element is left open on return: the caller adds its own arguments and then closes it.
    QXmlStreamWriter &abreOperacao(TEnvelopeSoap &envelope, const QString &operacao, const QString &login,
                                   const QString &senha)
    {
        QXmlStreamWriter &w = envelope.corpo();
        // The operation's element declares the namespace its children share.
        w.writeStartElement(operacao);
        // Must directly follow the start element so that the declaration lands on it. The children
        // written with m_ns then match the default namespace and need no prefix; without it the
        // writer would generate a prefix and a declaration of its own.
        w.writeDefaultNamespace(m_ns);
        w.writeTextElement(m_ns, QStringLiteral("Login"), login);
        // The password goes through the envelope's own method instead of the writer; keep it on
        // that path when changing this sequence.
        envelope.escreveSegredo(m_ns, QStringLiteral("Senha"), senha);
        return w;
    }

    // The answer's Retorno: the response element's first child.
    Retorno chama(const QString &operacao, TEnvelopeSoap &envelope)
    {
        // The second argument joins namespace and operation with a slash: "urn:x" and
        // CancelarViagem give "urn:x/CancelarViagem".
        const TElementoSoap resposta = m_cliente->Chama(m_endereco, m_ns + QLatin1Char('/') + operacao, envelope);
        if (resposta.filhos.isEmpty())
            throw Exception(Textos::tr("Resposta de %1 sem retorno.").arg(operacao));
        // Taken by position, so the name of the result element does not matter.
        const TElementoSoap &elemento = resposta.filhos.first();
        Retorno r;
        bool ok = false;
        // Surrounding white space is tolerated: " 42 " reads as 42. Blank text, letters or a
        // number too large for 64 bits leave ok false and end in the exception below, which quotes
        // the text received. Zero is a valid number and is returned to the caller.
        const QString id = elemento.textoFilho(QStringLiteral("Id")).trimmed();
        r.Id.set(id.toLongLong(&ok));
        if (!ok)
            throw Exception(Textos::tr("Resposta de %1 com Id inválido: \"%2\".").arg(operacao, id));
        // Mensagem and Identificador may be missing without an error. They are set only when the
        // element is present, so an absent element leaves the field untouched while an empty one
        // sets it to empty text. Neither is trimmed, unlike Id.
        if (const TElementoSoap *mensagem = elemento.filho(QStringLiteral("Mensagem")))
            r.Mensagem.set(mensagem->texto);
        if (const TElementoSoap *identificador = elemento.filho(QStringLiteral("Identificador")))
            r.Identificador.set(identificador->texto);
        return r;
    }

    // Target of every call made by this proxy.
    QUrl m_endereco;
    // Used both for the XML elements and as the prefix of the action passed to the client.
    QString m_ns;
    std::unique_ptr<TClienteSoap> m_cliente;
};

} // namespace

// Writes an object as an element called nome, with one child per property in the order the
// object's Propriedades() visits them. The caller's writer needs an open parent element, and the
// element opened here is closed again before returning.
void EscreveRemotableSoap(QXmlStreamWriter &w, const QString &ns, const QString &nome, const TRemotableSoap &objeto)
{
    w.writeStartElement(ns, nome);
    objeto.Propriedades([&](const TPropriedadeSoap &p) {
        const QString elemento = QString::fromLatin1(p.nome);
        // These returns leave only the lambda, so the walk goes on to the next property. An
        // optional property that was never set produces no element at all, whereas one set to an
        // empty value passes this test and is written below.
        if (p.marca == TMarcaPropriedadeSoap::Opcional && !p.definido)
            return;
        // Tested before the list and text branches so that they only see properties with content.
        // An empty nillable property becomes an element with nil="true"; with any other mark it is
        // a bare empty element.
        if (p.vazio) {
            w.writeEmptyElement(ns, elemento);
            if (p.marca == TMarcaPropriedadeSoap::Nillable)
                w.writeAttribute(Soap::XsiNs, QStringLiteral("nil"), QStringLiteral("true"));
            return;
        }
        // A list gets a wrapper element named after the property, and each entry inside is named
        // after its class. Entries are full objects, so the recursion handles lists nested within
        // them too.
        if (p.tipo == TTipoPropriedadeSoap::Lista) {
            w.writeStartElement(ns, elemento);
            for (const auto &entrada : *p.entradas)
                EscreveRemotableSoap(w, ns, entrada->NomeClasse(), *entrada);
            w.writeEndElement();
            return;
        }
        w.writeTextElement(ns, elemento, textoSoap(p));
    });
    w.writeEndElement();
}

// Builds the proxy and takes over HTTPRIO. Nothing is sent here, so a wrong but non-empty address
// shows up only on the first call. WSDL use is refused before the address is looked at.
std::unique_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(bool UseWSDL, const QString &Addr,
                                                                      std::unique_ptr<TClienteSoap> HTTPRIO)
{
    if (UseWSDL)
        throw Exception(Textos::tr("O serviço de monitoramento de viagens é chamado sem WSDL neste módulo."));
    const QString endereco = Addr.trimmed();
    if (endereco.isEmpty())
        throw Exception(Textos::tr("Endereço do serviço de monitoramento de viagens não informado."));
    // A missing setting and a blank one are treated alike: both fall back to the trimmed service
    // address, so the proxy never gets an empty namespace. The setting is read once per proxy, and
    // later changes affect only proxies created afterwards.
    QString ns = Settings::Value(kNamespaceMonitoramentoSoap).value_or(QString()).trimmed();
    if (ns.isEmpty())
        ns = endereco;
    // Only a client created here gets the trace; one supplied by the caller keeps its own
    // configuration.
    if (!HTTPRIO) {
        HTTPRIO = std::make_unique<TClienteSoap>();
        HTTPRIO->http.trace = [](const QString &linha) { qCDebug(lcMonitoramentoSoapHttp).noquote() << linha; };
    }
    return std::make_unique<SiviraFullWebServiceProxy>(QUrl(endereco), ns, std::move(HTTPRIO));
}

// Returns the declared operations for one binding. The lists are static, so the reference stays
// valid and repeated calls do no parsing.
const QList<TOperacaoSoapDeclarada> &SiviraFullWebServiceOperacoes(TInterfaceSivira interface)
{
    static const auto tabela = [](TInterfaceSivira qual) {
        QList<TOperacaoSoapDeclarada> out;
        for (const TOperacaoSivira &o : kOperacoes) {
            const bool chamada = QLatin1String(o.nome) == QLatin1String("CancelarViagem");
            // For SOAP, only CancelarViagem is skipped; for GET and POST, the rows without the
            // flag are. CancelarViagem is therefore missing from the SOAP list but present in the
            // other two, Autenticar is in all three, and ImportarProduto is in the SOAP list only.
            if (qual == TInterfaceSivira::Soap ? chamada : !o.httpGetPost)
                continue;
            out.append({QString::fromLatin1(o.nome),
                        parametros(QString::fromLatin1(o.parametros), qual != TInterfaceSivira::Soap),
                        QString::fromLatin1(o.resultado)});
        }
        return out;
    };
    // All three lists are built on the first call, whichever binding is asked for. GET and POST
    // filter the same way, so their contents are equal.
    static const QList<TOperacaoSoapDeclarada> soap = tabela(TInterfaceSivira::Soap);
    static const QList<TOperacaoSoapDeclarada> get = tabela(TInterfaceSivira::HttpGet);
    static const QList<TOperacaoSoapDeclarada> post = tabela(TInterfaceSivira::HttpPost);
    switch (interface) {
    case TInterfaceSivira::HttpGet: return get;
    case TInterfaceSivira::HttpPost: return post;
    // Any value other than the two HTTP bindings gets the SOAP list.
    default: return soap;
    }
}

// Expands kTipos once and returns the same list from then on, in table order. Base classes stay as
// names: inherited properties are not merged into the derived entry.
const QList<TTipoSoapDeclarado> &SiviraFullWebServiceTipos()
{
    static const QList<TTipoSoapDeclarado> tipos = [] {
        QList<TTipoSoapDeclarado> out;
        for (const TTipoSivira &t : kTipos)
            out.append({QString::fromLatin1(t.classe), QString::fromLatin1(t.tipoXml), QString::fromLatin1(t.base),
                        propriedades(QString::fromLatin1(t.propriedades))});
        return out;
    }();
    return tipos;
}

// Declares the array types, each derived from its entry name: "Table1" gives {ArrayOfTable1,
// Table1, Table1}. An ArrayOf name used in kTipos or as a result in kOperacoes needs its entry
// here.
const QList<TArraySoapDeclarado> &SiviraFullWebServiceArrays()
{
    static const QList<TArraySoapDeclarado> arrays = [] {
        QList<TArraySoapDeclarado> out;
        // Entrega, NotaFiscal and Item have no row in kTipos, so an entry name cannot be assumed
        // to resolve there.
        for (const char *entrada :
             {"Entrega", "Table1", "DestinatarioProgramacao", "Anomalia", "ItemAnomalia", "CoordenadaRoteiro",
              "EntregaPlanejada", "NotaEntregue", "Indicadores", "NotaFiscal", "Item", "ItemDevolucao",
              "RetornoDevolucao"}) {
            const QString nome = QString::fromLatin1(entrada);
            out.append({QStringLiteral("ArrayOf") + nome, nome, nome});
        }
        return out;
    }();
    return arrays;
}

} // namespace SiviraFullWebService
