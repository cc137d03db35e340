#pragma once
// The TX2 block of one manifest: the tag queries over kaldo_fis.v_mdfe and
// the manifest's child tables, one group per row, in the layout's order.
// One generator serves a whole batch, so each tag query is prepared once.
#include "edoc/core/TMDFe.h"
#include "platform/core/TQuery.h"

#include <QString>

// Layout changes switched on by the date from which a technical note applies.
struct TNotasTecnicasMDFe
{
    int NT_2021_001 = 0;  // "2021.001" 1.01: Rodo, disp, infPag
    int NT_2021_002 = 0;  // "2021.002" 1.02: infPag
    int NT_2022_001 = 0;  // "2022.001" 1.00: infPag, INFCONTRATANTE
};

// What gerarMDFe takes from the console besides the manifest.
struct TParametrosTX2MDFe
{
    // envia_hash_resp_tecnico of the company's settings is 1.
    bool enviaHashRespTecnico = false;
    // The console's environment label; its first letter picks the
    // effective dates ("P" when empty).
    QString ambiente;
};

// Base64 (RFC 4648) of the SHA-1 digest of the technical responsible's
// CSRT code followed by the 44-digit access key.
QString hashCSRT(const QString &codigoCSRT, const QString &chaveAcesso);

// The deployment setting holding the technical responsible's CSRT code.
// It is a secret: read when a hash is needed, never stored or logged.
QString CodigoCSRT();

// First character of the environment label, "P" when empty.
QString letraAmbiente(const QString &lblAmbiente);

class TGeradorMDFeTX2
{
public:
    TGeradorMDFeTX2();

    // The block of mdfe.id_mdfe for batch lote: fills mdfe.MDFe and
    // mdfe.chave_acesso and stores the block in ARQUIVO_TX2. Raises
    // "Atenção! A Chave de acesso não foi gerada corretamente!" when the
    // manifest has no key.
    void gerarMDFe(TMDFe &mdfe, qlonglong lote, const TParametrosTX2MDFe &parametros);

    // The three switches for the manifest's company and model, read with the
    // server clock.
    TNotasTecnicasMDFe notasTecnicasMDFe(qlonglong idMdfe, const QString &ambiente);
    // The date from which one technical note applies to the manifest's
    // company and model (model "58" when empty); 01/01/2021 when the
    // manifest is not found, invalid when the note has no date.
    QDateTime dataVigenciaNotaTecnicaMDFe(qlonglong idMdfe, const QString &codigoTecnico, const QString &versao,
                                          const QString &ambiente);

    // The parts, each opening its query with the manifest (and the
    // switches), one group per row, the query closed at the end.
    void gerarMunicipiosCarregamentoMDFe(TMDFe &mdfe);
    void gerarPercursoMDFe(TMDFe &mdfe);
    void gerarMunicipiosDescargaMDFe(TMDFe &mdfe);
    void gerarLacresMDFe(TMDFe &mdfe);
    void gerarModalRodoviarioMDFe(TMDFe &mdfe);
    void gerarCIOTMDFe(TMDFe &mdfe);
    void gerarCondutoresMDFe(TMDFe &mdfe);
    void gerarReboquesMDFe(TMDFe &mdfe);
    void gerarValesPedagioMDFe(TMDFe &mdfe);
    void gerarContratantesMDFe(TMDFe &mdfe);
    void gerarSegurosMDFe(TMDFe &mdfe);
    void gerarPagamentoFreteMDFe(TMDFe &mdfe);
    void gerarComponentesPagamentoMDFe(TMDFe &mdfe);
    void gerarPrazosPagamentoMDFe(TMDFe &mdfe);

    // The documents of one unloading municipality; the four document
    // queries are open for the whole manifest while its municipalities are
    // written, so each kind costs one query per manifest.
    void gerarDocumentosCTeMDFe(TMDFe &mdfe, qlonglong municipio);
    void gerarDocumentosCTMDFe(TMDFe &mdfe, qlonglong municipio);
    void gerarDocumentosNFeMDFe(TMDFe &mdfe, qlonglong municipio);
    void gerarDocumentosNFMDFe(TMDFe &mdfe, qlonglong municipio);
    // The same for the municipality gerarMunicipiosDescargaMDFe stands on.
    qlonglong municipioDescargaAtual() const;

    // ARQUIVO_TX2 of the manifest; a failure is ignored, since the block has
    // already gone into the batch.
    void gravarArquivoTX2MDFe(qlonglong idMdfe, const QString &texto);

    // The statements the generator has prepared on the server so far.
    int PrepareCount() const;

    TQuery Q_NotasTecnicasMDFe;
    TQuery Q_DataVigenciaNotaTecnica;
    TQuery Q_TagsMDFe;
    TQuery Q_TagsMDFeMunicipioCarregamento;
    TQuery Q_TagsMDFePercurso;
    TQuery Q_TagsMunicipioDescarga;
    TQuery Q_TagsMDFeCTe;
    TQuery Q_TagsMDFeCT;
    TQuery Q_TagsMDFeNFe;
    TQuery Q_TagsMDFeNF;
    TQuery Q_TagsMDFeLacre;
    TQuery Q_TagsMDFeModalRodoviario;
    TQuery Q_TagsMDFeCiotRodoviario;
    TQuery Q_TagsMDFeCondutor;
    TQuery Q_TagsMDFeReboque;
    TQuery Q_TagsMDFeValePedagio;
    TQuery Q_TagsMDFeContratante;
    TQuery Q_TagsMDFeSeguro;
    TQuery Q_TagsMDFeAverbacao;
    TQuery Q_TagsMDFeInfPag;
    TQuery Q_TagsMDFeComp;
    TQuery Q_TagsMDFeInfPrazo;
    TQuery Q_GravarArquivoTX2;

private:
    void abrir(TQuery &q, qlonglong idMdfe);
    void grupos(TMDFe &mdfe, TQuery &q, const QString &incluir, const QString &salvar);
    void documentos(TMDFe &mdfe, TQuery &q, qlonglong municipio, const QString &incluir, const QString &salvar);

    TNotasTecnicasMDFe m_notas;
    QString m_chaveArmazenada;
};
