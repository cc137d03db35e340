#pragma once
// The point of sale's coupons (kaldo_pdv.CUPOM) on their way to the manager:
// which document a coupon becomes, where the session's settings live, who
// drives the operations, one coupon's TX2 text and the manager's status.
#include "edoc/core/TX2Writer.h"

#include <QString>

// The document of the coupon. teNFCE addresses the manager's "nfce" paths,
// every other value its "nfe" paths.
enum TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };

// Where the session and the point-of-sale settings are read and written:
// tcBDE on the host connection ("Data_Base"), tcDBE on the shared one.
enum TTipoConexao { tcBDE, tcDBE };

// Who drives the coupon operations; decides how the coupon log is stored.
enum TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };

struct TNFCe
{
    double id_NFCe = 0;          // kaldo_pdv.CUPOM.ID_CUPOM
    TTX2Lines NFCe;              // the coupon's TX2 lines, filled by the builder
    QString chave_acesso;        // the 44-digit access key
    QString situacao;
    QString descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = teNFCE;
};

// The manager's service status. Modo: 0 Normal, 1 FSDA or FS, 2 DPEC,
// 3 SCAN; the NF-e status also 4 SVCAN or EPEC and 5 SVCRS.
struct TStatusNFCe
{
    QString Ambiente;
    QString SitScan;
    QString SitSefaz;
    int Modo = 0;
};
