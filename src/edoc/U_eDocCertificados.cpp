// TF_eDoc: "Certificados", the sanitary certificate and transit guide of
// each selected invoice. The print window takes the invoice's outgoing note
// and company from the console's selection, positioned on that invoice.
#include "edoc/U_eDoc.h"

#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <QPushButton>

void TF_eDoc::criarComponentesCertificados()
{
    connect(BtnCertificados, &QAbstractButton::clicked, this, Guard([this] { BtnCertificadosClick(); }));
}

void TF_eDoc::BtnCertificadosClick()
{
    TQuery &notas = selecionarNFe();
    verificaSelecaoAutorizada(notas);
    for (notas.First(); !notas.Eof(); notas.Next()) {
        TJanelaTemporaria<TF_Rel_Nota_Avulsa_Certificado_Inspecao> janela(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
        janela->NotaOrigem = &notas;
        janela->ShowModal();
    }
}
