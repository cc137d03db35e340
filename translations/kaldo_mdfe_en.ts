<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>BibliotecaSafeTrace</name>
    <message>
        <source>A configuração %1 deve ser um caminho absoluto: %2</source>
        <translation>The setting %1 must be an absolute path: %2</translation>
    </message>
    <message>
        <source>DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.</source>
        <translation>DLLSafeTrace not found in the application&apos;s root! Please check.</translation>
    </message>
    <message>
        <source>Falha na comunicação com o WebService Safe Trace </source>
        <translation>Communication with the Safe Trace web service failed </translation>
    </message>
    <message>
        <source>(a biblioteca %1 não exporta envioXML).</source>
        <translation>(the library %1 does not export envioXML).</translation>
    </message>
</context>
<context>
    <name>BrovalinCheckoutConn</name>
    <message>
        <source>Não foi possível conectar ao banco de dados.</source>
        <translation>Could not connect to the database.</translation>
    </message>
    <message>
        <source>URL API não informado.</source>
        <translation>API URL not given.</translation>
    </message>
    <message>
        <source>Erro ao executar </source>
        <translation>Error executing </translation>
    </message>
</context>
<context>
    <name>CodigoBarras128</name>
    <message>
        <source>Código de barras: sem memória</source>
        <translation>Barcode: out of memory</translation>
    </message>
    <message>
        <source>Código de barras: %1</source>
        <translation>Barcode: %1</translation>
    </message>
</context>
<context>
    <name>CopiasModeloOffice</name>
    <message>
        <source>O modelo do documento está danificado ou não é um documento do Office (ODT, DOCX, DOC ou RTF)!<byte value="xd"/>Verifique o arquivo cadastrado no modelo.</source>
        <translation>The document model is damaged or is not an Office document (ODT, DOCX, DOC or RTF)!<byte value="xd"/>Check the file stored in the model.</translation>
    </message>
    <message>
        <source>Não foi possível ler %1.</source>
        <translation>Could not read %1.</translation>
    </message>
    <message>
        <source>Nome de arquivo do modelo inválido: &quot;%1&quot;.</source>
        <translation>Invalid model file name: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1.</source>
        <translation>Could not write %1.</translation>
    </message>
</context>
<context>
    <name>DadosSafeTrace</name>
    <message>
        <source>O link de banco de dados &quot;%1&quot; não é um nome válido.</source>
        <translation>The database link &quot;%1&quot; is not a valid name.</translation>
    </message>
    <message>
        <source>O link de banco de dados &quot;%1&quot; não tem os esquemas %2.</source>
        <translation>The database link &quot;%1&quot; lacks the schemas %2.</translation>
    </message>
    <message>
        <source>Erro na geração dos dados de Integração Safe Trace: </source>
        <translation>Error generating the Safe Trace integration data: </translation>
    </message>
</context>
<context>
    <name>DownloadPdf</name>
    <message>
        <source>endereço do PDF recusado (%1)</source>
        <translation>PDF address refused (%1)</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>could not write %1: %2</translation>
    </message>
</context>
<context>
    <name>EventGuard</name>
    <message>
        <source>Erro desconhecido</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>ExportaXml</name>
    <message>
        <source>Nome de arquivo inválido: </source>
        <translation>Invalid file name: </translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>endereço do XML recusado (%1)</source>
        <translation>XML address refused (%1)</translation>
    </message>
</context>
<context>
    <name>FalhaServico</name>
    <message>
        <source>o envio</source>
        <translation>the request</translation>
    </message>
    <message>
        <source>o serviço recusou a conexão para %1; nada foi enviado</source>
        <translation>the service refused the connection for %1; nothing was sent</translation>
    </message>
    <message>
        <source>o endereço do serviço não foi encontrado para %1; nada foi enviado</source>
        <translation>the service&apos;s address was not found for %1; nothing was sent</translation>
    </message>
    <message>
        <source>a conexão segura com o serviço foi recusada para %1; nada foi enviado</source>
        <translation>the secure connection to the service was refused for %1; nothing was sent</translation>
    </message>
    <message>
        <source>nada foi enviado para %1</source>
        <translation>nothing was sent for %1</translation>
    </message>
    <message>
        <source>nada foi enviado para %1: %2</source>
        <translation>nothing was sent for %1: %2</translation>
    </message>
    <message>
        <source>o serviço não respondeu a tempo para %1</source>
        <translation>the service did not answer in time for %1</translation>
    </message>
    <message>
        <source>a conexão caiu antes da resposta para %1</source>
        <translation>the connection dropped before the answer for %1</translation>
    </message>
    <message>
        <source>o serviço respondeu sem conteúdo para %1</source>
        <translation>the service answered without content for %1</translation>
    </message>
    <message>
        <source>a resposta do serviço para %1 não pôde ser lida</source>
        <translation>the service&apos;s answer for %1 could not be read</translation>
    </message>
    <message>
        <source>a resposta do serviço para %1 chegou incompleta</source>
        <translation>the service&apos;s answer for %1 arrived incomplete</translation>
    </message>
    <message>
        <source>o serviço respondeu HTTP %1 para %2: %3</source>
        <translation>the service answered HTTP %1 for %2: %3</translation>
    </message>
    <message>
        <source>o serviço respondeu HTTP %1 para %2</source>
        <translation>the service answered HTTP %1 for %2</translation>
    </message>
    <message>
        <source>a comunicação com o serviço falhou para %1</source>
        <translation>the exchange with the service failed for %1</translation>
    </message>
    <message>
        <source>; o serviço pode já ter atendido a solicitação: confira antes de repetir</source>
        <translation>; the service may already have acted on the request: check before trying again</translation>
    </message>
    <message>
        <source>; o serviço pode já ter atendido a solicitação: confira %1 antes de repetir</source>
        <translation>; the service may already have acted on the request: check %1 before trying again</translation>
    </message>
</context>
<context>
    <name>FormulariosImpressora</name>
    <message>
        <source>Falha no GetPrinter!</source>
        <translation>GetPrinter failed!</translation>
    </message>
    <message>
        <source>Falha no WinSpool.SetPrinter().</source>
        <translation>WinSpool.SetPrinter() failed.</translation>
    </message>
</context>
<context>
    <name>ImpressaoManager</name>
    <message>
        <source>Os Documentos </source>
        <translation>The documents </translation>
    </message>
    <message>
        <source> não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!</source>
        <translation> will not be printed as they are not authorised, cancelled or denied!</translation>
    </message>
    <message>
        <source>OS outros Documentos Selecionados foram impressos!</source>
        <translation>The other selected documents were printed!</translation>
    </message>
    <message>
        <source>Documentos impressos na impressora padrão!</source>
        <translation>Documents printed on the default printer!</translation>
    </message>
</context>
<context>
    <name>IntegracaoRegistro</name>
    <message>
        <source>O identificador da integração &quot;%1&quot; não é um número inteiro!</source>
        <translation>The integration identifier &quot;%1&quot; is not a whole number!</translation>
    </message>
</context>
<context>
    <name>JanelaBoletoEdoc</name>
    <message>
        <source>A janela de boletos não está disponível.</source>
        <translation>The slip window is not available.</translation>
    </message>
</context>
<context>
    <name>LayoutsImpressao</name>
    <message>
        <source>Layout de impressão %1 não encontrado</source>
        <translation>Print layout %1 not found</translation>
    </message>
</context>
<context>
    <name>MDFeTX2</name>
    <message>
        <source>Atenção! A Chave de acesso não foi gerada corretamente!</source>
        <translation>Attention! The access key was not generated correctly!</translation>
    </message>
</context>
<context>
    <name>ManagerClient</name>
    <message>
        <source>Atenção! Host não configurado!</source>
        <translation>Attention! Host not configured!</translation>
    </message>
    <message>
        <source>Atenção! Porta não configurada!</source>
        <translation>Attention! Port not configured!</translation>
    </message>
    <message>
        <source>Atenção! Grupo não configurado!</source>
        <translation>Attention! Group not configured!</translation>
    </message>
    <message>
        <source>Atenção! Usuario não configurado!</source>
        <translation>Attention! User not configured!</translation>
    </message>
    <message>
        <source>Atenção! Senha não configurada!</source>
        <translation>Attention! Password not configured!</translation>
    </message>
    <message>
        <source>Atenção! Delimitador não configurado!</source>
        <translation>Attention! Delimiter not configured!</translation>
    </message>
    <message>
        <source>O campo %1 contém quebra de linha e não pode ser enviado ao Manager eDoc!</source>
        <translation>The field %1 holds a line break and cannot be sent to the e-Doc Manager!</translation>
    </message>
</context>
<context>
    <name>MonitoramentoViagensRotas</name>
    <message>
        <source>Membro &quot;%1&quot; não encontrado</source>
        <translation>Member &quot;%1&quot; not found</translation>
    </message>
    <message>
        <source>Membro &quot;%1&quot; não é um objeto</source>
        <translation>Member &quot;%1&quot; is not an object</translation>
    </message>
    <message>
        <source>Membro &quot;%1&quot; não é uma lista</source>
        <translation>Member &quot;%1&quot; is not a list</translation>
    </message>
    <message>
        <source>Membro &quot;%1&quot; não é um número</source>
        <translation>Member &quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>Rota não é um objeto</source>
        <translation>Route is not an object</translation>
    </message>
    <message>
        <source>Distância &quot;%1&quot; não é um número</source>
        <translation>Distance &quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>Pedido sem número</source>
        <translation>Order without a number</translation>
    </message>
</context>
<context>
    <name>NomeiaDocumentos</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 %2: %3 e mais %4</source>
        <translation>%1 %2: %3 and %4 more</translation>
    </message>
</context>
<context>
    <name>Notificacoes</name>
    <message>
        <source>Não foi possível ler o arquivo </source>
        <translation>Could not read the file </translation>
    </message>
</context>
<context>
    <name>PdfDocument</name>
    <message>
        <source>A fonte %1 não tem contornos TrueType para o PDF</source>
        <translation>The font %1 has no TrueType outlines for the PDF</translation>
    </message>
    <message>
        <source>O documento PDF já foi concluído</source>
        <translation>The PDF document is already finished</translation>
    </message>
    <message>
        <source>Não foi possível gravar o documento PDF: %1</source>
        <translation>Could not write the PDF document: %1</translation>
    </message>
</context>
<context>
    <name>PdfMerge</name>
    <message>
        <source>Não foi possível gravar o arquivo </source>
        <translation>Could not write the file </translation>
    </message>
    <message>
        <source>Nenhum arquivo PDF informado para unir</source>
        <translation>No PDF file given to merge</translation>
    </message>
    <message>
        <source>Arquivo PDF não encontrado: </source>
        <translation>PDF file not found: </translation>
    </message>
    <message>
        <source>Erro ao unir arquivos PDF: </source>
        <translation>Error merging PDF files: </translation>
    </message>
</context>
<context>
    <name>PlugBoleto</name>
    <message>
        <source>Retorno inválido do serviço de boletos: a resposta não é um JSON que o sistema saiba ler.</source>
        <translation>Invalid reply of the bank-slip service: the answer is no JSON the system can read.</translation>
    </message>
    <message>
        <source>Boleto com título nosso número %1 sem resposta clara do serviço de boletos (%2); ele será conferido com o serviço antes de ser enviado de novo.</source>
        <translation>Slip of title nosso número %1 without a clear answer from the bank-slip service (%2); it will be checked with the service before it is sent again.</translation>
    </message>
    <message>
        <source>Retorno HTTP %1</source>
        <translation>HTTP reply %1</translation>
    </message>
    <message>
        <source>resposta ilegível</source>
        <translation>unreadable answer</translation>
    </message>
    <message>
        <source>Os títulos nosso número %1 foram enviados antes ao serviço de boletos sem resposta, e o serviço não pôde ser consultado agora (%2): eles não foram enviados de novo, para não serem incluídos duas vezes. Tente mais tarde.</source>
        <translation>Titles nosso número %1 were sent to the bank-slip service before without an answer, and the service could not be asked now (%2): they were not sent again, so as not to be registered twice. Try again later.</translation>
    </message>
    <message>
        <source>Boleto com título nosso número %1 já tem o registro %2 no serviço de boletos; não foi enviado de novo.</source>
        <translation>Slip of title nosso número %1 already has registration %2 at the bank-slip service; it was not sent again.</translation>
    </message>
    <message>
        <source>Boleto com título nosso número %1 já estava incluído no serviço de boletos (registro %2).</source>
        <translation>Slip of title nosso número %1 was already registered at the bank-slip service (registration %2).</translation>
    </message>
    <message>
        <source>O serviço de boletos não respondeu ao envio do título nosso número %1 (%2). Ele será conferido com o serviço antes de ser enviado de novo.</source>
        <translation>The bank-slip service did not answer the sending of title nosso número %1 (%2). It will be checked with the service before it is sent again.</translation>
    </message>
    <message>
        <source>O serviço de boletos respondeu ao envio do título nosso número %1 com um retorno que não pôde ser lido. Ele será conferido com o serviço antes de ser enviado de novo.</source>
        <translation>The bank-slip service answered the sending of title nosso número %1 with a reply that could not be read. It will be checked with the service before it is sent again.</translation>
    </message>
    <message>
        <source>registro sem identificação</source>
        <translation>registration without its id</translation>
    </message>
    <message>
        <source>Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. </source>
        <translation>An error occurred while requesting the bank slip generation. </translation>
    </message>
    <message>
        <source>Lote de boletos indisponível para o protocolo </source>
        <translation>Bank slip batch unavailable for protocol </translation>
    </message>
    <message>
        <source>A lista de campos dos boletos não está carregada.</source>
        <translation>The bank slips&apos; field list is not loaded.</translation>
    </message>
    <message>
        <source>Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.</source>
        <translation>Attention! Bank slip in failed status, please check the bill&apos;s data.</translation>
    </message>
    <message>
        <source>Não foi possível solicitar os Boletos</source>
        <translation>The bank slips could not be requested</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo </source>
        <translation>Could not write the file </translation>
    </message>
    <message>
        <source>Boleto com o título nosso número </source>
        <translation>Bank slip with the bill&apos;s bank number </translation>
    </message>
    <message>
        <source> não foi incluído. </source>
        <translation> was not included. </translation>
    </message>
    <message>
        <source>Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. </source>
        <translation>Check the fields Payee Account Number, Payee Bank Code and/or Payee Agreement Number. Required fields. </translation>
    </message>
    <message>
        <source> Boleto </source>
        <translation> Bank slip </translation>
    </message>
    <message>
        <source> não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.</source>
        <translation> not generated, check the fields Payee Account Number, Payee Bank Code and/or Payee Agreement Number. Required fields.</translation>
    </message>
    <message>
        <source>Boleto com título nosso número </source>
        <translation>Bank slip with bill bank number </translation>
    </message>
    <message>
        <source>Número do Banco, Conta e/ou Dígito Verificador Inválidos. </source>
        <translation>Invalid bank number, account and/or check digit. </translation>
    </message>
    <message>
        <source> não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. </source>
        <translation> not generated, invalid bank number, account and/or check digit. </translation>
    </message>
    <message>
        <source> não foi incluído. Retorno HTTP %1.</source>
        <translation> was not included. HTTP answer %1.</translation>
    </message>
    <message>
        <source> foi incluído.</source>
        <translation> was included.</translation>
    </message>
    <message>
        <source>Ocorreu um erro:</source>
        <translation>An error occurred:</translation>
    </message>
    <message>
        <source>a consulta dos títulos</source>
        <translation>the titles&apos; lookup</translation>
    </message>
</context>
<context>
    <name>PlugBoletoEdoc</name>
    <message>
        <source>O serviço de registro de boletos não está disponível.</source>
        <translation>The bank-slip registration service is not available.</translation>
    </message>
</context>
<context>
    <name>PrinterService</name>
    <message>
        <source>Nenhuma impressora disponível</source>
        <translation>No printer available</translation>
    </message>
</context>
<context>
    <name>PrintingShellService</name>
    <message>
        <source>Não há programa neste computador para abrir o arquivo. Ele foi gravado em:</source>
        <translation>There is no program on this computer to open the file. It was saved in:</translation>
    </message>
</context>
<context>
    <name>PrivateTempFolder</name>
    <message>
        <source>Não foi possível criar a pasta temporária: </source>
        <translation>Could not create the temporary folder: </translation>
    </message>
    <message>
        <source>Nome de arquivo inválido: </source>
        <translation>Invalid file name: </translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>O Arquivo informado já existe. </source>
        <translation>The specified file already exists. </translation>
    </message>
    <message>
        <source>Deseja sobrescrever o arquivo existente?</source>
        <translation>Do you want to overwrite the existing file?</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.</source>
        <translation>Could not start Microsoft Excel or OpenOffice.</translation>
    </message>
    <message>
        <source>Verifique se algum destes softwares estão instalado!</source>
        <translation>Check whether either of these programs is installed!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>ReportModel</name>
    <message>
        <source>Modelo de relatório inválido (linha %1): valor desconhecido &quot;%2&quot;</source>
        <translation>Invalid report model (line %1): unknown value &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Modelo de relatório inválido (linha %1): %2</source>
        <translation>Invalid report model (line %1): %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>Could not write the file %1</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1</source>
        <translation>Could not read the file %1</translation>
    </message>
</context>
<context>
    <name>ReportPrint</name>
    <message>
        <source>Nenhuma impressora padrão definida</source>
        <translation>No default printer set</translation>
    </message>
    <message>
        <source>Impressora %1 não encontrada</source>
        <translation>Printer %1 not found</translation>
    </message>
    <message>
        <source>Visualização de relatórios não disponível</source>
        <translation>Report preview not available</translation>
    </message>
    <message>
        <source>Dispositivo de impressão desconhecido: %1</source>
        <translation>Unknown print device: %1</translation>
    </message>
</context>
<context>
    <name>ReportRender</name>
    <message>
        <source>Não foi possível iniciar a impressão do relatório</source>
        <translation>Could not start printing the report</translation>
    </message>
    <message>
        <source>Relatório: o sub-relatório %1 não tem dados (%2)</source>
        <translation>Report: the sub-report %1 has no data (%2)</translation>
    </message>
    <message>
        <source>Relatório: o elemento %1 não tem dados (%2)</source>
        <translation>Report: the element %1 has no data (%2)</translation>
    </message>
    <message>
        <source>Relatório: campo %1 não encontrado</source>
        <translation>Report: field %1 not found</translation>
    </message>
    <message>
        <source>Não foi informado o arquivo PDF do relatório</source>
        <translation>The report&apos;s PDF file was not given</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>Could not write the file %1</translation>
    </message>
</context>
<context>
    <name>RetornoConsulta</name>
    <message>
        <source>Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! <byte value="xd"/></source>
        <translation>Attention! The e-Doc manager found problems with this document! Check! <byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>ServicoAverbacaoCTe</name>
    <message>
        <source>Serviço de averbação de seguro do CT-e não instalado neste módulo.</source>
        <translation>CT-e insurance endorsement service not installed in this module.</translation>
    </message>
</context>
<context>
    <name>ServicoSafeTrace</name>
    <message>
        <source>Serviço de integração Safe Trace não instalado neste módulo.</source>
        <translation>Safe Trace integration service not installed in this module.</translation>
    </message>
</context>
<context>
    <name>ServicoViagemMonitoramento</name>
    <message>
        <source>Serviço de monitoramento de viagens (SOAP) não instalado neste módulo.</source>
        <translation>Trip-monitoring service (SOAP) not installed in this module.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>O arquivo de configuração %1 deve ser legível somente pelo seu dono</source>
        <translation>The settings file %1 must be readable by its owner only</translation>
    </message>
    <message>
        <source>Configuração %1 não informada</source>
        <translation>Setting %1 not given</translation>
    </message>
</context>
<context>
    <name>SiviraFullWebServiceSoap</name>
    <message>
        <source>Resposta de %1 sem retorno.</source>
        <translation>Reply to %1 without a result.</translation>
    </message>
    <message>
        <source>Resposta de %1 com Id inválido: &quot;%2&quot;.</source>
        <translation>Reply to %1 with an invalid Id: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>O serviço de monitoramento de viagens é chamado sem WSDL neste módulo.</source>
        <translation>The trip-monitoring service is called without WSDL in this module.</translation>
    </message>
    <message>
        <source>Endereço do serviço de monitoramento de viagens não informado.</source>
        <translation>Trip-monitoring service address not given.</translation>
    </message>
</context>
<context>
    <name>SpoolerCups</name>
    <message>
        <source>Falha ao imprimir na impressora </source>
        <translation>Failed to print on printer </translation>
    </message>
</context>
<context>
    <name>TAverbacaoSeguroCTe</name>
    <message>
        <source>a averbação do CT-e</source>
        <translation>the CT-e&apos;s insurance endorsement</translation>
    </message>
    <message>
        <source>no portal de averbação da seguradora</source>
        <translation>on the insurer&apos;s endorsement portal</translation>
    </message>
    <message>
        <source>O serviço de averbação é chamado sem WSDL neste módulo.</source>
        <translation>The endorsement service is called without WSDL in this module.</translation>
    </message>
    <message>
        <source>Endereço do serviço de averbação não configurado (%1).</source>
        <translation>Endorsement service address not configured (%1).</translation>
    </message>
    <message>
        <source>O endereço do serviço de averbação deve ser https: %1</source>
        <translation>The endorsement service address must be https: %1</translation>
    </message>
</context>
<context>
    <name>TBoletoCobreBemX</name>
    <message>
        <source>É necessário informar o caminho das imagens nos Parâmetros Financeiro! </source>
        <translation>The image folder must be set in the Financial Parameters! </translation>
    </message>
    <message>
        <source>Nosso Número em branco ou Inválido (</source>
        <translation>Blank or invalid nosso número (</translation>
    </message>
</context>
<context>
    <name>TCieloCheckout</name>
    <message>
        <source>no painel do checkout</source>
        <translation>on the checkout&apos;s dashboard</translation>
    </message>
    <message>
        <source>o pagamento do pedido %1</source>
        <translation>the payment of order %1</translation>
    </message>
    <message>
        <source>a captura do pagamento do pedido %1</source>
        <translation>the capture of the payment of order %1</translation>
    </message>
    <message>
        <source>o cancelamento do pagamento do pedido %1</source>
        <translation>the cancellation of the payment of order %1</translation>
    </message>
    <message>
        <source>o link de pagamento do pedido %1</source>
        <translation>the payment link of order %1</translation>
    </message>
    <message>
        <source>Retorno da API em formato inválido: %1</source>
        <translation>API answer in an invalid format: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um valor inteiro válido.</source>
        <translation>&quot;%1&quot; is not a valid whole number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um valor numérico válido.</source>
        <translation>&quot;%1&quot; is not a valid number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma data válida.</source>
        <translation>&quot;%1&quot; is not a valid date.</translation>
    </message>
    <message>
        <source>Erro ao capturar a transação: </source>
        <translation>Error capturing the transaction: </translation>
    </message>
</context>
<context>
    <name>TClienteSoap</name>
    <message>
        <source>O serviço %1 não tem a operação %2.</source>
        <translation>The service %1 has no operation %2.</translation>
    </message>
    <message>
        <source>A operação %1 do serviço %2 não é chamada por este módulo.</source>
        <translation>The operation %1 of the service %2 is not called by this module.</translation>
    </message>
</context>
<context>
    <name>TCobTitulo</name>
    <message>
        <source>Nosso Número em branco ou Inválido (%1)!</source>
        <translation>Bank title number (nosso número) blank or invalid (%1)!</translation>
    </message>
    <message>
        <source>Visualização de boletos não disponível</source>
        <translation>Bank slip preview not available</translation>
    </message>
    <message>
        <source>Impressão de boletos não disponível</source>
        <translation>Bank slip printing not available</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>Could not write the file %1</translation>
    </message>
    <message>
        <source>Os boletos do lote já foram juntados</source>
        <translation>The batch&apos;s bank slips were already joined</translation>
    </message>
    <message>
        <source>Convênio %1 do Banco do Brasil com %2 dígitos: as regras do banco conhecem convênios de até 7 dígitos, e o boleto do nosso número %3 não foi gerado.</source>
        <translation>Banco do Brasil agreement %1 has %2 digits: the bank&apos;s rules know agreements of up to 7 digits, and the slip of nosso número %3 was not generated.</translation>
    </message>
    <message>
        <source>Nosso número %1 com mais de %2 dígitos para o convênio %3 do Banco do Brasil: o boleto não foi gerado.</source>
        <translation>Nosso número %1 has more than %2 digits for Banco do Brasil agreement %3: the slip was not generated.</translation>
    </message>
    <message>
        <source>agência</source>
        <translation>branch</translation>
    </message>
    <message>
        <source>dígito da agência</source>
        <translation>branch digit</translation>
    </message>
    <message>
        <source>conta</source>
        <translation>account</translation>
    </message>
    <message>
        <source>dígito da conta</source>
        <translation>account digit</translation>
    </message>
    <message>
        <source>código do banco</source>
        <translation>bank code</translation>
    </message>
    <message>
        <source>código do cedente</source>
        <translation>beneficiary code</translation>
    </message>
    <message>
        <source>CPF/CNPJ do cedente</source>
        <translation>beneficiary CPF/CNPJ</translation>
    </message>
    <message>
        <source>data do arquivo</source>
        <translation>file date</translation>
    </message>
    <message>
        <source>número do arquivo</source>
        <translation>file number</translation>
    </message>
    <message>
        <source>nosso número</source>
        <translation>nosso número</translation>
    </message>
    <message>
        <source>dígito do nosso número</source>
        <translation>nosso número digit</translation>
    </message>
    <message>
        <source>carteira</source>
        <translation>portfolio</translation>
    </message>
    <message>
        <source>seu número</source>
        <translation>your number</translation>
    </message>
    <message>
        <source>data de vencimento</source>
        <translation>due date</translation>
    </message>
    <message>
        <source>valor do documento</source>
        <translation>document amount</translation>
    </message>
    <message>
        <source>data do documento</source>
        <translation>document date</translation>
    </message>
    <message>
        <source>data de mora/juros</source>
        <translation>late interest date</translation>
    </message>
    <message>
        <source>valor de mora/juros</source>
        <translation>late interest amount</translation>
    </message>
    <message>
        <source>data do desconto</source>
        <translation>discount date</translation>
    </message>
    <message>
        <source>valor do desconto</source>
        <translation>discount amount</translation>
    </message>
    <message>
        <source>valor do IOF</source>
        <translation>IOF amount</translation>
    </message>
    <message>
        <source>valor do abatimento</source>
        <translation>rebate amount</translation>
    </message>
    <message>
        <source>CPF/CNPJ do sacado</source>
        <translation>payer CPF/CNPJ</translation>
    </message>
    <message>
        <source>CEP do sacado</source>
        <translation>payer postcode</translation>
    </message>
    <message>
        <source>prazo de protesto</source>
        <translation>protest term</translation>
    </message>
    <message>
        <source>prazo de baixa</source>
        <translation>write-off term</translation>
    </message>
    <message>
        <source>número sequencial do registro</source>
        <translation>record sequence number</translation>
    </message>
    <message>
        <source>quantidade de registros</source>
        <translation>record count</translation>
    </message>
    <message>
        <source>Campo %1 fora do limite em remessa: %2 não cabe nas posições %3 a %4 do header ou trailer do arquivo</source>
        <translation>Remittance field %1 out of bounds: %2 does not fit positions %3 to %4 of the file header or trailer</translation>
    </message>
    <message>
        <source>Campo %1 fora do limite em remessa: %2 não cabe nas posições %3 a %4 - Nosso número: %5 / Seu número: %6</source>
        <translation>Remittance field %1 out of bounds: %2 does not fit positions %3 to %4 - Nosso número: %5 / Your number: %6</translation>
    </message>
</context>
<context>
    <name>TColumnLimit</name>
    <message>
        <source>Valor fora do limite do campo: no máximo %1 dígitos antes da vírgula.</source>
        <translation>Value beyond the field&apos;s limit: at most %1 digits before the decimal separator.</translation>
    </message>
</context>
<context>
    <name>TComObject</name>
    <message>
        <source>Componente COM não registrado: %1</source>
        <translation>COM component not registered: %1</translation>
    </message>
    <message>
        <source>Método não suportado pelo objeto de automação: %1</source>
        <translation>Method not supported by the automation object: %1</translation>
    </message>
    <message>
        <source>Índice fora da coleção: %1</source>
        <translation>Index outside the collection: %1</translation>
    </message>
</context>
<context>
    <name>TConexao</name>
    <message>
        <source>o documento %1 %2</source>
        <translation>document %1 %2</translation>
    </message>
</context>
<context>
    <name>TCupomNFCe</name>
    <message>
        <source>Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: </source>
        <translation>The following error occurred while trying to write the log to the database: </translation>
    </message>
    <message>
        <source>Erro ao buscar a Data Servidor</source>
        <translation>Error reading the server date</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: </source>
        <translation>The following error occurred while updating the NFCe as authorised: </translation>
    </message>
    <message>
        <source>Data de autorização inválida: </source>
        <translation>Invalid authorisation date: </translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: </source>
        <translation>The following error occurred while updating the cancellation XML in the database: </translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao gravar o XML de retorno: </source>
        <translation>The following error occurred while saving the returned XML: </translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da NFCe para Denegada!<byte value="xd"/></source>
        <translation>Problems setting the NFCe&apos;s status to Denied!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da NFCe para Digitação<byte value="xd"/></source>
        <translation>Problems setting the NFCe&apos;s status to Data Entry<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da NFCe para Em Processamento!<byte value="xd"/></source>
        <translation>Problems setting the NFCe&apos;s status to In Processing!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da NFCe para Não Transmitido<byte value="xd"/></source>
        <translation>Problems setting the NFCe&apos;s status to Not Transmitted<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>TEnvioCTe</name>
    <message>
        <source>CTe </source>
        <translation>CTe </translation>
    </message>
    <message>
        <source>Problemas ao setar a forma de Emissão do CTe! </source>
        <translation>Problems setting the CTe emission form! </translation>
    </message>
    <message>
        <source>CTe: </source>
        <translation>CTe: </translation>
    </message>
    <message>
        <source> : Resultado: </source>
        <translation> : Result: </translation>
    </message>
    <message>
        <source>Montando lote de envio CTe...</source>
        <translation>Building the CTe send batch...</translation>
    </message>
    <message>
        <source> adicionado ao lote.</source>
        <translation> added to the batch.</translation>
    </message>
    <message>
        <source>Enviando Lote...aguardando retorno da SEFAZ</source>
        <translation>Sending Batch...waiting for the SEFAZ answer</translation>
    </message>
    <message>
        <source> enviado a SEFAZ.</source>
        <translation> sent to SEFAZ.</translation>
    </message>
    <message>
        <source> aguardando retorno da SEFAZ</source>
        <translation> waiting for the SEFAZ answer</translation>
    </message>
    <message>
        <source>SEFAZ: Serviço paralizado Momentaneamente</source>
        <translation>SEFAZ: Service stopped for the Moment</translation>
    </message>
    <message>
        <source>SEFAZ: Serviço paralizado sem Previsão</source>
        <translation>SEFAZ: Service stopped with no Forecast</translation>
    </message>
    <message>
        <source>CTe Resolvido, faça as correções e transmita novamente</source>
        <translation>CTe Resolved, make the corrections and transmit again</translation>
    </message>
    <message>
        <source>Problemas ao setar a CTe em processamento<byte value="xd"/></source>
        <translation>Problems setting the CTe to processing<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a CTe para Autorizada<byte value="xd"/></source>
        <translation>Problems setting the CTe to Authorised<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a CTe para Denegada<byte value="xd"/></source>
        <translation>Problems setting the CTe to Denied<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a CTe Cancelado<byte value="xd"/></source>
        <translation>Problems setting the CTe to Cancelled<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a CTe em digitação<byte value="xd"/></source>
        <translation>Problems setting the CTe to data entry<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar o XML no CTe!<byte value="xd"/></source>
        <translation>Problems storing the XML in the CTe!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd"/>    O ducumento CT-e está com numeração<byte value="xd"/>      automática ativa no ManagerEdoc.</source>
        <translation>Attention! Operation not allowed!<byte value="xd"/>    The CT-e document has automatic<byte value="xd"/>      numbering active in ManagerEdoc.</translation>
    </message>
    <message>
        <source>CTe Resolvido: o CTe está cancelado no Manager eDoc</source>
        <translation>CTe Resolved: the CTe is cancelled in the Manager eDoc</translation>
    </message>
    <message>
        <source>, não fechado</source>
        <translation>, not closed</translation>
    </message>
    <message>
        <source> - NFe </source>
        <translation> - NF-e </translation>
    </message>
    <message>
        <source>Problemas ao descartar CTe do Manager e-Doc!</source>
        <translation>Problems discarding the CT-e from the e-Doc Manager!</translation>
    </message>
</context>
<context>
    <name>TEnvioMDFe</name>
    <message>
        <source>Problemas ao setar a forma de Emissão do MDFe! </source>
        <translation>Problems setting the MDF-e&apos;s issue mode! </translation>
    </message>
    <message>
        <source>Problemas ao setar a MDFe em processamento<byte value="xd"/></source>
        <translation>Problems setting the MDF-e to processing<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a MDFe para Autorizada<byte value="xd"/></source>
        <translation>Problems setting the MDF-e to authorised<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a MDFe para Encerrada<byte value="xd"/></source>
        <translation>Problems setting the MDF-e to closed<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a MDFe Cancelado<byte value="xd"/></source>
        <translation>Problems setting the MDF-e to cancelled<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a MDFe em digitação<byte value="xd"/></source>
        <translation>Problems setting the MDF-e to typing<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar o XML no MDFe!<byte value="xd"/></source>
        <translation>Problems setting the XML in the MDF-e!<byte value="xd"/></translation>
    </message>
    <message>
        <source>MDFe: %1 : Resultado: </source>
        <translation>MDF-e: %1 : Result: </translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd"/>    O ducumento MDF-e está com numeração<byte value="xd"/>      automática ativa no ManagerEdoc.</source>
        <translation>Attention! Operation not allowed!<byte value="xd"/>    The MDF-e document has automatic<byte value="xd"/>      numbering active in the e-Doc Manager.</translation>
    </message>
    <message>
        <source>Montando lote de envio MDFe...</source>
        <translation>Building the MDF-e send batch...</translation>
    </message>
    <message>
        <source>MDFe %1 adicionado ao lote.</source>
        <translation>MDF-e %1 added to the batch.</translation>
    </message>
    <message>
        <source>Enviando Lote...aguardando retorno da SEFAZ</source>
        <translation>Sending Batch...waiting for the SEFAZ answer</translation>
    </message>
    <message>
        <source>MDFe Resolvido, faça as correções e transmita novamente</source>
        <translation>MDF-e resolved, make the corrections and transmit again</translation>
    </message>
</context>
<context>
    <name>TEnvioNFCe</name>
    <message>
        <source>Atenção! Somente é permitido enviar NFCe em Digitação!<byte value="xd"/>Utilize o botão resolver caso tenha NFCe em Processamento.</source>
        <translation>Attention! Only NFCe in data entry may be sent!<byte value="xd"/>Use the resolve button for NFCe in processing.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido resolver NFCe em Processamento!<byte value="xd"/>Utilize o botão enviar caso tenha NFCe em Digitação.</source>
        <translation>Attention! Only NFCe in processing may be resolved!<byte value="xd"/>Use the send button for NFCe in data entry.</translation>
    </message>
    <message>
        <source>Atenção! Informe o motivo da Contingência para prosseguir! </source>
        <translation>Attention! Enter the contingency reason to continue! </translation>
    </message>
    <message>
        <source>Término do Envio da %1 a SEFAZ</source>
        <translation>End of sending the %1 to SEFAZ</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd"/>    O ducumento NFC-e está com numeração<byte value="xd"/>      automática ativa no ManagerEdoc.</source>
        <translation>Attention! Operation not allowed!<byte value="xd"/>    The NFC-e document has automatic<byte value="xd"/>      numbering active in ManagerEdoc.</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd"/>    O ducumento NF-e está com numeração<byte value="xd"/>      automática ativa no ManagerEdoc.</source>
        <translation>Attention! Operation not allowed!<byte value="xd"/>    The NF-e document has automatic<byte value="xd"/>      numbering active in ManagerEdoc.</translation>
    </message>
    <message>
        <source>Início do Envio da %1 a SEFAZ</source>
        <translation>Start of sending the %1 to SEFAZ</translation>
    </message>
    <message>
        <source>   Enviando arquivo...</source>
        <translation>   Sending file...</translation>
    </message>
    <message>
        <source>   Aguardando retorno da SEFAZ...</source>
        <translation>   Waiting for the SEFAZ answer...</translation>
    </message>
    <message>
        <source>   Processando retorno da SEFAZ...</source>
        <translation>   Processing the SEFAZ answer...</translation>
    </message>
    <message>
        <source>   E-mail enviado para: </source>
        <translation>   E-mail sent to: </translation>
    </message>
    <message>
        <source>   Autorizado o uso da NFCe</source>
        <translation>   Use of the NFCe authorised</translation>
    </message>
    <message>
        <source>   Autorizado o uso da NFe</source>
        <translation>   Use of the NFe authorised</translation>
    </message>
    <message>
        <source>Autorizado o uso da NFe</source>
        <translation>Use of the NFe authorised</translation>
    </message>
    <message>
        <source>Autorizado o uso da NFCe, Autorização Fora Do Prazo</source>
        <translation>Use of the NFCe authorised, authorisation out of time</translation>
    </message>
    <message>
        <source>Autorizado o uso da NFCe</source>
        <translation>Use of the NFCe authorised</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao buscar a situação da NFCe:</source>
        <translation>The following error occurred while reading the NFCe status:</translation>
    </message>
    <message>
        <source>Em Digitação</source>
        <translation>In data entry</translation>
    </message>
    <message>
        <source>Processamento</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>NFe emitida em Contingência </source>
        <translation>NFe issued in contingency </translation>
    </message>
    <message>
        <source>NFCe emitida em Contingência </source>
        <translation>NFCe issued in contingency </translation>
    </message>
    <message>
        <source>Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! <byte value="xd"/></source>
        <translation>Attention! The Manager eDoc found problems with this NFCe! Please check! <byte value="xd"/></translation>
    </message>
    <message>
        <source>Consultando a %1...</source>
        <translation>Consulting the %1...</translation>
    </message>
    <message>
        <source>Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem ser resolvidos!</source>
        <translation>Only coupons in Processing, Registered, Sent or Received can be resolved!</translation>
    </message>
    <message>
        <source>Resolvendo...</source>
        <translation>Resolving...</translation>
    </message>
    <message>
        <source>Tempo de processamento Sefaz..: </source>
        <translation>Sefaz processing time..: </translation>
    </message>
    <message>
        <source>O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.</source>
        <translation>The coupon is AUTHORISED at SEFAZ but not in the system. The status in the system will be updated.</translation>
    </message>
    <message>
        <source>Atualização realizada!</source>
        <translation>Update done!</translation>
    </message>
    <message>
        <source>O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.</source>
        <translation>The coupon is CANCELLED at SEFAZ but not in the system. The status in the system will be updated.</translation>
    </message>
    <message>
        <source>Cancelamento da NFCe</source>
        <translation>Cancellation of the NFCe</translation>
    </message>
    <message>
        <source>Documento Não encontrado. Cupom foi ANULADA</source>
        <translation>Document not found. The coupon was VOIDED</translation>
    </message>
    <message>
        <source>   Descartando %1...</source>
        <translation>   Discarding %1...</translation>
    </message>
    <message>
        <source>Consultando NFCe...</source>
        <translation>Consulting NFCe...</translation>
    </message>
    <message>
        <source>Término da Consulta.</source>
        <translation>End of the consult.</translation>
    </message>
    <message>
        <source>Problemas ao descartar no Manager e-Doc! </source>
        <translation>Problems discarding in the e-Doc Manager! </translation>
    </message>
</context>
<context>
    <name>TEnvioNFSe</name>
    <message>
        <source>Montando lote de envio NFSe...</source>
        <translation>Building the NFS-e batch...</translation>
    </message>
    <message>
        <source>NFSe </source>
        <translation>NFS-e </translation>
    </message>
    <message>
        <source> adicionada ao lote.</source>
        <translation> added to the batch.</translation>
    </message>
    <message>
        <source>Enviando Lote...aguardando retorno...</source>
        <translation>Sending batch...waiting for the answer...</translation>
    </message>
    <message>
        <source>Resolvendo...</source>
        <translation>Resolving...</translation>
    </message>
    <message>
        <source>Consultando primeira tentativa...</source>
        <translation>Consulting, first attempt...</translation>
    </message>
    <message>
        <source>  NFSe não localizada...</source>
        <translation>  NFS-e not found...</translation>
    </message>
    <message>
        <source>Consultando segunda tentativa......</source>
        <translation>Consulting, second attempt......</translation>
    </message>
    <message>
        <source>Resolvendo NFSe...</source>
        <translation>Resolving NFS-e...</translation>
    </message>
    <message>
        <source>  NFSe não localizada, envie-a novamente...</source>
        <translation>  NFS-e not found, send it again...</translation>
    </message>
    <message>
        <source>NFSe não encontrada no Manager e-Doc! CNPJ </source>
        <translation>NFS-e not found in the e-Doc Manager! CNPJ </translation>
    </message>
    <message>
        <source>Código Integração: </source>
        <translation>Integration code: </translation>
    </message>
    <message>
        <source>Problemas ao descartar NFse do Manager e-Doc!</source>
        <translation>Problems discarding the NFS-e from the e-Doc Manager!</translation>
    </message>
</context>
<context>
    <name>TEnvioNFe</name>
    <message>
        <source>Problemas ao setar a forma de Emissão para Contingência! </source>
        <translation>Problems setting the emission mode to Contingency! </translation>
    </message>
    <message>
        <source>Código </source>
        <translation>Code </translation>
    </message>
    <message>
        <source>Montando lote de envio NFe...</source>
        <translation>Building the NF-e send batch...</translation>
    </message>
    <message>
        <source>NFe </source>
        <translation>NF-e </translation>
    </message>
    <message>
        <source> adicionado ao lote.</source>
        <translation> added to the batch.</translation>
    </message>
    <message>
        <source>Enviando Lote...aguardando retorno da SEFAZ</source>
        <translation>Sending Batch...waiting for the SEFAZ reply</translation>
    </message>
    <message>
        <source>Processando retorno...</source>
        <translation>Processing reply...</translation>
    </message>
    <message>
        <source>Envio NFe...</source>
        <translation>NF-e send...</translation>
    </message>
    <message>
        <source>Enviando NFe...aguardando retorno da SEFAZ</source>
        <translation>Sending NF-e...waiting for the SEFAZ reply</translation>
    </message>
    <message>
        <source>Problemas na Validação<byte value="xd"/></source>
        <translation>Validation problems<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a NFe em processamento<byte value="xd"/></source>
        <translation>Problems setting the NF-e to processing<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a NFe para Autorizada<byte value="xd"/></source>
        <translation>Problems setting the NF-e to Authorised<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da NFe para Denegada!<byte value="xd"/></source>
        <translation>Problems setting the NF-e&apos;s status to Denied!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd"/>    O ducumento NF-e está com numeração<byte value="xd"/>      automática ativa no ManagerEdoc.</source>
        <translation>Attention! Operation not allowed!<byte value="xd"/>    The NF-e document has automatic<byte value="xd"/>      numbering active in ManagerEdoc.</translation>
    </message>
    <message>
        <source>Erro na Digitação da Nota Fiscal</source>
        <translation>Error typing the Invoice</translation>
    </message>
    <message>
        <source>Problemas ao descartar NFe do Manager e-Doc!</source>
        <translation>Problems discarding the NF-e from the e-Doc Manager!</translation>
    </message>
</context>
<context>
    <name>TEventosNFCe</name>
    <message>
        <source>Cancelando %1...</source>
        <translation>Cancelling %1...</translation>
    </message>
    <message>
        <source>Fechamento de caixa já realizado.</source>
        <translation>Cash register already closed.</translation>
    </message>
    <message>
        <source>   Evento Registrado e Vinculado a %1!</source>
        <translation>   Event registered and linked to the %1!</translation>
    </message>
    <message>
        <source>Ocorreu um erro durante o cancelamento do Cupom! </source>
        <translation>An error occurred while cancelling the coupon! </translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação &quot;Autorizada&quot;!</source>
        <translation>Attention! Only an electronic consumer invoice in status &quot;Authorised&quot; may be cancelled!</translation>
    </message>
    <message>
        <source>Não foi possível imprimir: nenhuma impressora aceitou o documento. O arquivo foi gravado em: </source>
        <translation>Could not print: no printer accepted the document. The file was saved in: </translation>
    </message>
    <message>
        <source>  Imprimindo...</source>
        <translation>  Printing...</translation>
    </message>
    <message>
        <source>  Gerando PDF...</source>
        <translation>  Generating PDF...</translation>
    </message>
    <message>
        <source>Enviando e-mail...</source>
        <translation>Sending e-mail...</translation>
    </message>
    <message>
        <source>   E-mail enviado para: </source>
        <translation>   E-mail sent to: </translation>
    </message>
    <message>
        <source>Não existe chave gerada para recuperar o xml.</source>
        <translation>There is no key to fetch the xml with.</translation>
    </message>
    <message>
        <source>Recuperando o xml...</source>
        <translation>Fetching the xml...</translation>
    </message>
    <message>
        <source>   Arquivo xml gerado em: </source>
        <translation>   XML file written to: </translation>
    </message>
    <message>
        <source>Deseja visualizar o arquivo XML referente ao cupom nº %1?</source>
        <translation>Do you want to view the XML file of coupon no. %1?</translation>
    </message>
    <message>
        <source>  Não foi possível recuperar o xml.</source>
        <translation>  The xml could not be fetched.</translation>
    </message>
    <message>
        <source>Inutilização sem confirmação do Manager eDoc! A faixa foi gravada sem protocolo; inutilize a mesma faixa novamente para confirmá-la.</source>
        <translation>Voiding not confirmed by the Manager eDoc! The range was saved without a protocol; void the same range again to confirm it.</translation>
    </message>
    <message>
        <source>Inutilização sem confirmação: retorno do Manager eDoc ilegível! Inutilize a mesma faixa novamente para confirmá-la.</source>
        <translation>Voiding not confirmed: unreadable answer from the Manager eDoc! Void the same range again to confirm it.</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>TF_DetalhesComponentePagFrete</name>
    <message>
        <source>Detalhes Componentes do Pagamento do Frete</source>
        <translation>Freight Payment Components Details</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Valor Componente</source>
        <translation>Component Value</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TF_DetalhesInfoPagPrazo</name>
    <message>
        <source>Detalhes Informações do Pagamento a Prazo</source>
        <translation>Installment Payment Information Details</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Installment Value</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edits the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Prints the verification report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoProdutosExpedidos</name>
    <message>
        <source>Exportação de Produtos Expedidos</source>
        <translation>Shipped Products Transfer</translation>
    </message>
    <message>
        <source> Destino </source>
        <translation> Destination </translation>
    </message>
    <message>
        <source> Origem </source>
        <translation> Origin </translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Box Number</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Seq Item Lote</source>
        <translation>Batch Item Seq</translation>
    </message>
    <message>
        <source>Insere o registro selecionado</source>
        <translation>Inserts the selected record</translation>
    </message>
    <message>
        <source>Insere todos registros</source>
        <translation>Inserts all records</translation>
    </message>
    <message>
        <source>Retorna o registro selecionado</source>
        <translation>Returns the selected record</translation>
    </message>
    <message>
        <source>Retorna todos registros</source>
        <translation>Returns all records</translation>
    </message>
    <message>
        <source>Pedido Inexistente, Cancelado ou já Faturado!</source>
        <translation>Order does not exist, is cancelled or already invoiced!</translation>
    </message>
    <message>
        <source>Pedido Inexistente ou já Faturado!</source>
        <translation>Order does not exist or is already invoiced!</translation>
    </message>
    <message>
        <source>Pedido de Origem e Destino iguais, verifique!</source>
        <translation>Origin and destination orders are the same, please check!</translation>
    </message>
    <message>
        <source>Item Pedido inexistente!</source>
        <translation>Order item does not exist!</translation>
    </message>
    <message>
        <source>O Pedido Origem possui itens com produto composto! É necessário transferir item a item!</source>
        <translation>The origin order has items with a composite product! Transfer item by item!</translation>
    </message>
    <message>
        <source>O Pedido Origem possui itens com produto similar! É necessário transferir item a item!</source>
        <translation>The origin order has items with a similar product! Transfer item by item!</translation>
    </message>
    <message>
        <source>.:: Confirmação ::.</source>
        <translation>.:: Confirmation ::.</translation>
    </message>
    <message>
        <source>Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?</source>
        <translation>Transfer the selected boxes and update the quantities of the origin/destination order items?</translation>
    </message>
    <message>
        <source>Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?</source>
        <translation>Transfer all boxes and update the quantities of the origin/destination order items?</translation>
    </message>
    <message>
        <source>Nenhum Registro encontrado para transferir !</source>
        <translation>No record found to transfer!</translation>
    </message>
    <message>
        <source>Selecione o item de destino!</source>
        <translation>Select the destination item!</translation>
    </message>
    <message>
        <source>Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !</source>
        <translation>Select the label(s) by holding the CTRL key and clicking the desired row!</translation>
    </message>
    <message>
        <source>É necessário selecionar o pedido onde se encontram as etiquetas !</source>
        <translation>Select the order that holds the labels!</translation>
    </message>
    <message>
        <source>É necessário selecionar o pedido para onde serão movidas as etiquetas !</source>
        <translation>Select the order the labels will be moved to!</translation>
    </message>
    <message>
        <source>Não é permitido exportar caixas de Pedidos já Faturados!</source>
        <translation>Boxes of invoiced orders cannot be exported!</translation>
    </message>
    <message>
        <source>Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em &quot;Transferência Expedição&quot; de todos os Pedidos de Destino</source>
        <translation>The cancellation cannot go on because shipped items remain to be transferred to the destination order! Please click &quot;Shipment Transfer&quot; again for every destination order</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.</source>
        <translation>The following products are not registered in the target order and could not be transferred.</translation>
    </message>
    <message>
        <source>As caixas abaixo foram movidas por outro usuário depois que a lista foi lida e não foram transferidas; elas ficaram onde estão:</source>
        <translation>The boxes below were moved by another user after the list was read and were not transferred; they stayed where they are:</translation>
    </message>
    <message>
        <source>Caixa %1: não se encontra mais no pedido %2</source>
        <translation>Box %1: no longer in order %2</translation>
    </message>
    <message>
        <source>Caixa %1: está agora no item %2 do pedido %3</source>
        <translation>Box %1: is now in item %2 of order %3</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>Invalid Date!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Valid format : DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the Selection Criteria!</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_ImprimeDocumento</name>
    <message>
        <source>Impressão de Documentos</source>
        <translation>Document printing</translation>
    </message>
    <message>
        <source>Parâmetros</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>&lt;Nenhum&gt;</source>
        <translation>&lt;None&gt;</translation>
    </message>
    <message>
        <source>Atenção! Documento não localizado. Por favor verifique.</source>
        <translation>Attention! Document not found. Please check.</translation>
    </message>
    <message>
        <source>Pressione Ctrl+ENTER para adicionar itens</source>
        <translation>Press Ctrl+ENTER to add items</translation>
    </message>
    <message>
        <source>Informe um modelo antes !!!</source>
        <translation>Enter a model first!!!</translation>
    </message>
    <message>
        <source>Problemas ao buscar o modelo. Verifique o cadastro de modelos!</source>
        <translation>Problems reading the model. Check the model register!</translation>
    </message>
    <message>
        <source>Não existe nenhum Software necessário para visualizar o documento!<byte value="xd"/>Verifique a instalação do Microsoft Office ou OpenOffice</source>
        <translation>There is no software needed to view the document!<byte value="xd"/>Check the installation of Microsoft Office or OpenOffice</translation>
    </message>
    <message>
        <source>Processo Concluído!</source>
        <translation>Process completed!</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o OpenOffice.<byte value="xd"/>
Verifique se este software está instalado!</source>
        <translation>OpenOffice could not be started.<byte value="xd"/>
Check whether this software is installed!</translation>
    </message>
    <message>
        <source>Não foi possível acessar o modelo do OpenOffice.<byte value="xd"/>
Verifique se existe layout do modelo cadastrado ou se o mesmo não está sendo visualizado!</source>
        <translation>The OpenOffice model could not be accessed.<byte value="xd"/>
Check whether the model&apos;s layout is registered or whether it is being viewed!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>.:: Aviso ::.</source>
        <translation>.:: Notice ::.</translation>
    </message>
</context>
<context>
    <name>TF_IntegracaoMonitoramentoViagens</name>
    <message>
        <source>Localizando Rotas</source>
        <translation>Locating routes</translation>
    </message>
    <message>
        <source>Atenção! Data inicial &quot;</source>
        <translation>Attention! Start date &quot;</translation>
    </message>
    <message>
        <source>&quot; do recurso </source>
        <translation>&quot; of the resource </translation>
    </message>
    <message>
        <source> inválida, verifique no console de integração</source>
        <translation> is invalid, check the integration console</translation>
    </message>
    <message>
        <source>Atenção! Falha na Atualização de Rotas</source>
        <translation>Attention! Route update failed</translation>
    </message>
    <message>
        <source>Nenhuma Roteirização Disponível...</source>
        <translation>No routing available...</translation>
    </message>
    <message>
        <source>Rotas Localizadas</source>
        <translation>Routes found</translation>
    </message>
    <message>
        <source>Atenção! Veículo não cadastrado, verifique no console de integração</source>
        <translation>Attention! Vehicle not registered, check the integration console</translation>
    </message>
    <message>
        <source>Pedido não é da empresa corrente</source>
        <translation>The order does not belong to the current company</translation>
    </message>
    <message>
        <source>Pedido já está vinculado a um romaneio</source>
        <translation>The order is already linked to a load list</translation>
    </message>
    <message>
        <source>Pedido cancelado</source>
        <translation>Order cancelled</translation>
    </message>
    <message>
        <source>Localizando Ítens Rotas...</source>
        <translation>Locating route items...</translation>
    </message>
    <message>
        <source>Atenção! Falha na Atualização de Ítens Rotas - </source>
        <translation>Attention! Route items update failed - </translation>
    </message>
    <message>
        <source>Cancelando Rota...</source>
        <translation>Cancelling route...</translation>
    </message>
    <message>
        <source>Atenção! Roteirização a cancelar não informada, nada foi enviado</source>
        <translation>Attention! No routing to cancel was given, nothing was sent</translation>
    </message>
    <message>
        <source>Atenção! Falha no Cancelamento da Roteirização - </source>
        <translation>Attention! Routing cancellation failed - </translation>
    </message>
    <message>
        <source>Cancelando Pedidos...</source>
        <translation>Cancelling orders...</translation>
    </message>
    <message>
        <source>Roteirização Cancelada com sucesso...</source>
        <translation>Routing cancelled successfully...</translation>
    </message>
    <message>
        <source>Falha! </source>
        <translation>Failure! </translation>
    </message>
    <message>
        <source>Atenção, código de aplicação do Trafegus não configurado: informe os três dígitos da aplicação na configuração MonitoramentoViagemCodigoAplicacao</source>
        <translation>Attention, Trafegus application code not configured: enter the application&apos;s three digits in the setting MonitoramentoViagemCodigoAplicacao</translation>
    </message>
    <message>
        <source>Buscando veículo</source>
        <translation>Searching vehicle</translation>
    </message>
    <message>
        <source>Atenção! Falha na Busca de Veículo - </source>
        <translation>Attention! Vehicle search failed - </translation>
    </message>
    <message>
        <source>Veículo não encontrado, iniciando inclusão do veículo</source>
        <translation>Vehicle not found, starting the vehicle&apos;s registration</translation>
    </message>
    <message>
        <source>Veículo encontrado, iniciando atualização do veículo</source>
        <translation>Vehicle found, starting the vehicle&apos;s update</translation>
    </message>
    <message>
        <source>Buscando motorista</source>
        <translation>Searching driver</translation>
    </message>
    <message>
        <source>Atenção! Falha na Busca de Motorista - </source>
        <translation>Attention! Driver search failed - </translation>
    </message>
    <message>
        <source>Motorista não encontrado, iniciando inclusão do motorista</source>
        <translation>Driver not found, starting the driver&apos;s registration</translation>
    </message>
    <message>
        <source>Motorista encontrado, iniciando atualização do motorista</source>
        <translation>Driver found, starting the driver&apos;s update</translation>
    </message>
    <message>
        <source>Buscando Ajudante</source>
        <translation>Searching Assistant</translation>
    </message>
    <message>
        <source>Atenção! Falha na Busca do Ajudante - </source>
        <translation>Attention! Assistant search failed - </translation>
    </message>
    <message>
        <source>Ajudante não encontrado, iniciando inclusão do ajudante</source>
        <translation>Assistant not found, starting the assistant&apos;s registration</translation>
    </message>
    <message>
        <source>Ajudante encontrado, iniciando atualização do ajudante</source>
        <translation>Assistant found, starting the assistant&apos;s update</translation>
    </message>
    <message>
        <source>Buscando Transportador</source>
        <translation>Searching Carrier</translation>
    </message>
    <message>
        <source>Atenção! Falha na Busca do Transportador - </source>
        <translation>Attention! Carrier search failed - </translation>
    </message>
    <message>
        <source>Transportador não encontrado, iniciando inclusão do transportador</source>
        <translation>Carrier not found, starting the carrier&apos;s registration</translation>
    </message>
    <message>
        <source>Transportador encontrado</source>
        <translation>Carrier found</translation>
    </message>
    <message>
        <source>Enviando veículo</source>
        <translation>Sending vehicle</translation>
    </message>
    <message>
        <source>Veículo enviado com sucesso!</source>
        <translation>Vehicle sent successfully!</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Veículo - </source>
        <translation>Attention! Vehicle send failed - </translation>
    </message>
    <message>
        <source>Enviando Motorista</source>
        <translation>Sending Driver</translation>
    </message>
    <message>
        <source>Motorista enviado com sucesso!</source>
        <translation>Driver sent successfully!</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Motorista - </source>
        <translation>Attention! Driver send failed - </translation>
    </message>
    <message>
        <source>Enviando ajudante</source>
        <translation>Sending assistant</translation>
    </message>
    <message>
        <source>Ajudante enviado com sucesso!</source>
        <translation>Assistant sent successfully!</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Ajudante - </source>
        <translation>Attention! Assistant send failed - </translation>
    </message>
    <message>
        <source>Enviando Transportador</source>
        <translation>Sending Carrier</translation>
    </message>
    <message>
        <source>Transportador enviado com sucesso!</source>
        <translation>Carrier sent successfully!</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Transportador - </source>
        <translation>Attention! Carrier send failed - </translation>
    </message>
    <message>
        <source>Atualizando veículo</source>
        <translation>Updating vehicle</translation>
    </message>
    <message>
        <source>Atualizando motorista</source>
        <translation>Updating driver</translation>
    </message>
    <message>
        <source>Atenção! Falha na Atualização do Motorista - </source>
        <translation>Attention! Driver update failed - </translation>
    </message>
    <message>
        <source>Atualizando judante</source>
        <translation>Updating assistant</translation>
    </message>
    <message>
        <source>Atenção! Falha na Atualização do Ajudante - </source>
        <translation>Attention! Assistant update failed - </translation>
    </message>
    <message>
        <source>Efetivando Viagem</source>
        <translation>Confirming Trip</translation>
    </message>
    <message>
        <source>Viagem Efetivada com sucesso!</source>
        <translation>Trip confirmed successfully!</translation>
    </message>
    <message>
        <source>Atenção! Falha na efetivação da viagem - </source>
        <translation>Attention! Trip confirmation failed - </translation>
    </message>
    <message>
        <source>Enviando Viagem</source>
        <translation>Sending Trip</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Viagem - </source>
        <translation>Attention! Trip send failed - </translation>
    </message>
    <message>
        <source>Viagem enviado com sucesso!</source>
        <translation>Trip sent successfully!</translation>
    </message>
    <message>
        <source>CancelarViagem</source>
        <translation>CancelTrip</translation>
    </message>
    <message>
        <source>Viagem Cancelada com sucesso!</source>
        <translation>Trip cancelled successfully!</translation>
    </message>
    <message>
        <source>Atenção! Falha no cancelamento da viagem - </source>
        <translation>Attention! Trip cancellation failed - </translation>
    </message>
    <message>
        <source>Localizando Viagem Faturada</source>
        <translation>Locating invoiced trip</translation>
    </message>
    <message>
        <source>Viagem Faturada não encontrada</source>
        <translation>Invoiced trip not found</translation>
    </message>
    <message>
        <source>Viagem Faturada encontrada</source>
        <translation>Invoiced trip found</translation>
    </message>
    <message>
        <source>Atenção! Falha no Localiza Viagem Faturada - </source>
        <translation>Attention! Failure locating the invoiced trip - </translation>
    </message>
    <message>
        <source>, verifique no console de integração</source>
        <translation>, check the integration console</translation>
    </message>
    <message>
        <source>Enviando Viagem Faturada</source>
        <translation>Sending invoiced trip</translation>
    </message>
    <message>
        <source>Viagem Faturada enviada com sucesso</source>
        <translation>Invoiced trip sent successfully</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Viagem Faturada - </source>
        <translation>Attention! Failure sending the invoiced trip - </translation>
    </message>
    <message>
        <source>Entrega não encontrada</source>
        <translation>Delivery not found</translation>
    </message>
    <message>
        <source>Entrega encontrada</source>
        <translation>Delivery found</translation>
    </message>
    <message>
        <source>Atenção! Falha no Localiza Entrega - </source>
        <translation>Attention! Failure locating the delivery - </translation>
    </message>
    <message>
        <source>Entrega enviada com sucesso</source>
        <translation>Delivery sent successfully</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Entrega - </source>
        <translation>Attention! Failure sending the delivery - </translation>
    </message>
    <message>
        <source>Nota Fiscal enviada com sucesso</source>
        <translation>Invoice sent successfully</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Notas Fiscais - </source>
        <translation>Attention! Failure sending the invoices - </translation>
    </message>
    <message>
        <source>Enviando Itens da Nota Fiscal</source>
        <translation>Sending the invoice&apos;s items</translation>
    </message>
    <message>
        <source>Item Nota Fiscal: </source>
        <translation>Invoice item: </translation>
    </message>
    <message>
        <source> já está integrado com Ravex</source>
        <translation> is already integrated with Ravex</translation>
    </message>
    <message>
        <source>Itens da Nota Fiscal enviado com sucesso...</source>
        <translation>Invoice items sent successfully...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Itens da Nota Fiscal - </source>
        <translation>Attention! Failure sending the invoice&apos;s items - </translation>
    </message>
    <message>
        <source>Cancelando Viagem Faturada</source>
        <translation>Cancelling invoiced trip</translation>
    </message>
    <message>
        <source>Viagem Faturada cancelada com sucesso</source>
        <translation>Invoiced trip cancelled successfully</translation>
    </message>
    <message>
        <source>Atenção! Falha no Cancelamento da Viagem Faturada - </source>
        <translation>Attention! Failure cancelling the invoiced trip - </translation>
    </message>
    <message>
        <source>Enviando Tipo de Cliente...</source>
        <translation>Sending client type...</translation>
    </message>
    <message>
        <source>Tipo de Cliente enviado com sucesso...</source>
        <translation>Client type sent successfully...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Grupo de Referência - </source>
        <translation>Attention! Failure sending the reference group - </translation>
    </message>
    <message>
        <source>Enviando Ponto de Referencia...</source>
        <translation>Sending reference point...</translation>
    </message>
    <message>
        <source>Ponto de Referência enviado com sucesso...</source>
        <translation>Reference point sent successfully...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Ponto de Referência - </source>
        <translation>Attention! Failure sending the reference point - </translation>
    </message>
    <message>
        <source>Alterando Ponto de Referência...</source>
        <translation>Updating reference point...</translation>
    </message>
    <message>
        <source>Ponto de Referência alterado com sucesso...</source>
        <translation>Reference point updated successfully...</translation>
    </message>
    <message>
        <source>Atenção! Falha na Alteração do Ponto de Referência - </source>
        <translation>Attention! Failure updating the reference point - </translation>
    </message>
    <message>
        <source>Buscando Estado...</source>
        <translation>Looking up state...</translation>
    </message>
    <message>
        <source>Atenção! Falha no ObterEstado - </source>
        <translation>Attention! Failure in ObterEstado - </translation>
    </message>
    <message>
        <source>Estado encontrado com sucesso...</source>
        <translation>State found successfully...</translation>
    </message>
    <message>
        <source>Estado não encontrada</source>
        <translation>State not found</translation>
    </message>
    <message>
        <source>Buscando Cidade...</source>
        <translation>Looking up city...</translation>
    </message>
    <message>
        <source>Cidade encontrado com sucesso...</source>
        <translation>City found successfully...</translation>
    </message>
    <message>
        <source>Cidade não encontrada</source>
        <translation>City not found</translation>
    </message>
    <message>
        <source>Enviando Produto: </source>
        <translation>Sending product: </translation>
    </message>
    <message>
        <source>Produto: </source>
        <translation>Product: </translation>
    </message>
    <message>
        <source> enviado com sucesso!</source>
        <translation> sent successfully!</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Produto - </source>
        <translation>Attention! Failure sending the product - </translation>
    </message>
    <message>
        <source>Enviando Pedido</source>
        <translation>Sending order</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Pedido - </source>
        <translation>Attention! Failure sending the order - </translation>
    </message>
    <message>
        <source>Enviando Item: </source>
        <translation>Sending item: </translation>
    </message>
    <message>
        <source>Itens do Pedido: </source>
        <translation>Order items: </translation>
    </message>
    <message>
        <source> enviado com sucesso...</source>
        <translation> sent successfully...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Itens do Pedido - </source>
        <translation>Attention! Failure sending the order&apos;s items - </translation>
    </message>
    <message>
        <source>Enviando Tipo Veículo...</source>
        <translation>Sending vehicle type...</translation>
    </message>
    <message>
        <source>Tipo Veículo enviado com sucesso...</source>
        <translation>Vehicle type sent successfully...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Tipo Veículo - </source>
        <translation>Attention! Failure sending the vehicle type - </translation>
    </message>
    <message>
        <source>Localizando Transportadora...</source>
        <translation>Locating carrier...</translation>
    </message>
    <message>
        <source>Atualização Transportadora enviado com sucesso...</source>
        <translation>Carrier update sent successfully...</translation>
    </message>
    <message>
        <source>Atenção! Falha na Consulta da Transportadora - </source>
        <translation>Attention! Failure querying the carrier - </translation>
    </message>
    <message>
        <source>Enviando Veículo</source>
        <translation>Sending vehicle</translation>
    </message>
    <message>
        <source>Veículo enviado com sucesso...</source>
        <translation>Vehicle sent successfully...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Veículo - </source>
        <translation>Attention! Failure sending the vehicle - </translation>
    </message>
    <message>
        <source>Enviando Atualização Veículo...</source>
        <translation>Sending vehicle update...</translation>
    </message>
    <message>
        <source>Atenção! Falha na Atualização do Veículo - </source>
        <translation>Attention! Failure updating the vehicle - </translation>
    </message>
    <message>
        <source>Cancelando Liberação de Viagem</source>
        <translation>Cancelling trip release</translation>
    </message>
    <message>
        <source>statuscode: </source>
        <translation>statuscode: </translation>
    </message>
    <message>
        <source> error: </source>
        <translation> error: </translation>
    </message>
    <message>
        <source>Liberação de Viagem Cancelada</source>
        <translation>Trip release cancelled</translation>
    </message>
    <message>
        <source>Atenção! Falha no Cancelamento da Liberação da Viagem - </source>
        <translation>Attention! Failure cancelling the trip release - </translation>
    </message>
    <message>
        <source>Integração Monitoramento de Viagens</source>
        <translation>Trip Monitoring Integration</translation>
    </message>
    <message>
        <source>Romaneio:</source>
        <translation>Load list:</translation>
    </message>
    <message>
        <source>Transportador:</source>
        <translation>Carrier:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Plate:</translation>
    </message>
    <message>
        <source>Operações</source>
        <translation>Operations</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Resolve</source>
        <translation>Resolve</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Envia Carga</source>
        <translation>Send Load</translation>
    </message>
    <message>
        <source>Processa Retorno</source>
        <translation>Process Return</translation>
    </message>
    <message>
        <source>Cancelar Rotas</source>
        <translation>Cancel Routes</translation>
    </message>
    <message>
        <source>Envia Pedidos</source>
        <translation>Send Orders</translation>
    </message>
    <message>
        <source>Progresso</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Atenção! Confirma o cancelamento?!</source>
        <translation>Attention! Confirm the cancellation?!</translation>
    </message>
    <message>
        <source>Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento</source>
        <translation>Attention, API for communication with the monitoring system not configured. Check the Commercial Parameters, Monitoring System tab</translation>
    </message>
    <message>
        <source>Atenção viagem não liberada!</source>
        <translation>Attention, trip not released!</translation>
    </message>
    <message>
        <source>Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento</source>
        <translation>Attention, default PGR code for communication with the monitoring system not configured. Check the Commercial Parameters, Monitoring System tab</translation>
    </message>
    <message>
        <source>Atenção Viagem Agendada, utilize a opção resolve!</source>
        <translation>Attention, Trip Scheduled, use the resolve option!</translation>
    </message>
    <message>
        <source>Atenção, Viagem Cancelada</source>
        <translation>Attention, Trip Cancelled</translation>
    </message>
    <message>
        <source>Atenção, viagem não enviada, utilize o botão Envia</source>
        <translation>Attention, trip not sent, use the Send button</translation>
    </message>
    <message>
        <source>Viagem Liberada</source>
        <translation>Trip Released</translation>
    </message>
    <message>
        <source>Atenção Viagem Cancelada</source>
        <translation>Attention, Trip Cancelled</translation>
    </message>
    <message>
        <source>Viagem em Liberação, utilize a opção Resolve</source>
        <translation>Trip being released, use the Resolve option</translation>
    </message>
    <message>
        <source>Atenção Viagem Enviada!</source>
        <translation>Attention, Trip Sent!</translation>
    </message>
    <message>
        <source>Atenção, pedido </source>
        <translation>Attention, order </translation>
    </message>
    <message>
        <source> não possui id de monitoramento informado </source>
        <translation> has no monitoring id </translation>
    </message>
    <message>
        <source> não possui poi de monitoramento informado </source>
        <translation> has no monitoring POI </translation>
    </message>
    <message>
        <source>Atenção, recurso login não parametrizado no Console de Integração</source>
        <translation>Attention, login resource not configured in the Integration Console</translation>
    </message>
    <message>
        <source>Atenção, recurso </source>
        <translation>Attention, resource </translation>
    </message>
    <message>
        <source> não parametrizado na API </source>
        <translation> not configured in API </translation>
    </message>
    <message>
        <source>, verifique no console de Integração.</source>
        <translation>, check the Integration console.</translation>
    </message>
    <message>
        <source>Token não encontrado na resposta</source>
        <translation>Token not found in the reply</translation>
    </message>
    <message>
        <source>Erro ao executar </source>
        <translation>Error executing </translation>
    </message>
    <message>
        <source>Falha de Comunicação, verifique a URL no Cadastro de API</source>
        <translation>Communication failure, check the URL in the API register</translation>
    </message>
    <message>
        <source>Falha de Comunicação, verifique as regras de Acesso a Internet</source>
        <translation>Communication failure, check the Internet access rules</translation>
    </message>
    <message>
        <source>Acesso não Autorizado, verifique as Credenciais no Cadastro de API</source>
        <translation>Access not authorised, check the credentials in the API register</translation>
    </message>
    <message>
        <source>Falha de Comunicação</source>
        <translation>Communication failure</translation>
    </message>
    <message>
        <source>Integração Monitoramento de Viagens..</source>
        <translation>Trip Monitoring Integration..</translation>
    </message>
    <message>
        <source>Enviando Carregamento dos Pedidos</source>
        <translation>Sending the Orders&apos; Loading</translation>
    </message>
    <message>
        <source>Carregamento de Pedidos confirmado</source>
        <translation>Orders&apos; loading confirmed</translation>
    </message>
    <message>
        <source>Atenção! Falha na Confirmação do Carregamento de Pedidos - </source>
        <translation>Attention! Failure confirming the orders&apos; loading - </translation>
    </message>
    <message>
        <source>, verique no console de integração</source>
        <translation>, check the integration console</translation>
    </message>
    <message>
        <source>Enviando Liberação de Viagem</source>
        <translation>Sending Trip Release</translation>
    </message>
    <message>
        <source>Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo sistema de monitoramento</source>
        <translation>Trip release sent, use the Resolve button to check whether the monitoring system released the trip</translation>
    </message>
    <message>
        <source>Atenção! Falha na Liberação da Viagem - </source>
        <translation>Attention! Trip release failure - </translation>
    </message>
    <message>
        <source>Consultando Liberação de Viagem</source>
        <translation>Consulting Trip Release</translation>
    </message>
    <message>
        <source>Processo de Liberação Viagem pendente no Pathfind</source>
        <translation>Trip release process pending at Pathfind</translation>
    </message>
    <message>
        <source>Processo de Liberação de Viagem Concluído</source>
        <translation>Trip release process completed</translation>
    </message>
    <message>
        <source>a autenticação do romaneio %1</source>
        <translation>the authentication of load list %1</translation>
    </message>
    <message>
        <source>o romaneio %1</source>
        <translation>load list %1</translation>
    </message>
    <message>
        <source>no sistema de roteirização</source>
        <translation>in the routing system</translation>
    </message>
    <message>
        <source>no sistema de gerenciamento de risco</source>
        <translation>in the risk management system</translation>
    </message>
    <message>
        <source>no sistema de monitoramento de entregas</source>
        <translation>in the delivery monitoring system</translation>
    </message>
    <message>
        <source>a viagem faturada do romaneio %1</source>
        <translation>the invoiced trip of load list %1</translation>
    </message>
    <message>
        <source>Atenção! A Viagem Faturada foi encontrada sem identificador na resposta, verifique no console de integração</source>
        <translation>Attention! The Invoiced Trip was found without an identifier in the answer, check the integration console</translation>
    </message>
    <message>
        <source>a entrega do pedido %1</source>
        <translation>the delivery of order %1</translation>
    </message>
    <message>
        <source>Atenção! A Entrega foi encontrada sem identificador na resposta, verifique no console de integração</source>
        <translation>Attention! The Delivery was found without an identifier in the answer, check the integration console</translation>
    </message>
    <message>
        <source>a nota fiscal %1 série %2</source>
        <translation>invoice %1 series %2</translation>
    </message>
    <message>
        <source>o item %1 da nota fiscal %2</source>
        <translation>item %1 of invoice %2</translation>
    </message>
    <message>
        <source>o cancelamento da viagem faturada do romaneio %1</source>
        <translation>the cancellation of the invoiced trip of load list %1</translation>
    </message>
    <message>
        <source>a roteirização %1</source>
        <translation>routing %1</translation>
    </message>
    <message>
        <source>as rotas do período</source>
        <translation>the period&apos;s routes</translation>
    </message>
    <message>
        <source>os pedidos da rota %1</source>
        <translation>the orders of route %1</translation>
    </message>
    <message>
        <source>a viagem do romaneio %1</source>
        <translation>the trip of load list %1</translation>
    </message>
    <message>
        <source>Integrando Pedido </source>
        <translation>Integrating order </translation>
    </message>
    <message>
        <source>Cidade e Estado já parametrizados...</source>
        <translation>City and state already configured...</translation>
    </message>
    <message>
        <source>Pedido </source>
        <translation>Order </translation>
    </message>
    <message>
        <source> integrado com sucesso...</source>
        <translation> integrated successfully...</translation>
    </message>
    <message>
        <source>Atenção, veículo não informado pela roteirização de pedidos</source>
        <translation>Attention, no vehicle given by the order routing</translation>
    </message>
    <message>
        <source>Transportadora não localizada</source>
        <translation>Carrier not found</translation>
    </message>
    <message>
        <source>Viagem já está integrado com Ravex</source>
        <translation>The trip is already integrated with Ravex</translation>
    </message>
    <message>
        <source>Localizando Entrega: </source>
        <translation>Locating delivery: </translation>
    </message>
    <message>
        <source>Enviando Entrega</source>
        <translation>Sending delivery</translation>
    </message>
    <message>
        <source>Entrega do pedido: </source>
        <translation>Delivery of order: </translation>
    </message>
    <message>
        <source>Entrega já está integrado com Ravex</source>
        <translation>The delivery is already integrated with Ravex</translation>
    </message>
    <message>
        <source>Enviando Notas Fiscais</source>
        <translation>Sending invoices</translation>
    </message>
    <message>
        <source>Nota Fiscal Documento: </source>
        <translation>Invoice document: </translation>
    </message>
    <message>
        <source> Série: </source>
        <translation> Series: </translation>
    </message>
    <message>
        <source>Verificando Itens Pendentes de Nota Fiscal Integrada</source>
        <translation>Checking pending items of an integrated invoice</translation>
    </message>
    <message>
        <source>Notas Fiscal Concluída</source>
        <translation>Invoices completed</translation>
    </message>
    <message>
        <source>Iniciando Roteirização</source>
        <translation>Starting routing</translation>
    </message>
    <message>
        <source>Roteirização id: </source>
        <translation>Routing id: </translation>
    </message>
    <message>
        <source> já importada no romaneio </source>
        <translation> already imported into load list </translation>
    </message>
    <message>
        <source> concluída...</source>
        <translation> completed...</translation>
    </message>
</context>
<context>
    <name>TF_Inutilizacao_CTe</name>
    <message>
        <source>Inutilização CTe</source>
        <translation>CTe Number Voiding</translation>
    </message>
    <message>
        <source>&amp;Inutilizar</source>
        <translation>&amp;Void</translation>
    </message>
    <message>
        <source>Inutiliza faixa de numeração</source>
        <translation>Voids a number range</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Issuer</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Faixa Inicial</source>
        <translation>Range Start</translation>
    </message>
    <message>
        <source>Faixa Final</source>
        <translation>Range End</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Deseja realmente Inutilizar essa faixa de numeração?</source>
        <translation>Do you really want to void this number range?</translation>
    </message>
    <message>
        <source>Problemas ao Inutilizar numeração!</source>
        <translation>Problems voiding numbers!</translation>
    </message>
    <message>
        <source>Parâmetros não cadastrados para empresa </source>
        <translation>Parameters not registered for company </translation>
    </message>
    <message>
        <source>! Por Favor verifique!</source>
        <translation>! Please check!</translation>
    </message>
    <message>
        <source>Problemas ao inutilizar faixa de numeração!</source>
        <translation>Problems voiding the number range!</translation>
    </message>
    <message>
        <source>O Campo faixa inicial deve ser preenchido!</source>
        <translation>The initial range field must be filled in!</translation>
    </message>
    <message>
        <source>O Campo faixa final deve ser preenchido!</source>
        <translation>The final range field must be filled in!</translation>
    </message>
    <message>
        <source>O Campo Série deve ser preenchido!</source>
        <translation>The Series field must be filled in!</translation>
    </message>
    <message>
        <source>O Emitente deve ser preenchido!</source>
        <translation>The Issuer must be filled in!</translation>
    </message>
    <message>
        <source>O Campo motivo deve ser preenchido e ter mais de 15 caracteres!</source>
        <translation>The reason field must be filled in and have more than 15 characters!</translation>
    </message>
    <message>
        <source>O campo faixa inicial deve ser um número inteiro de 1 a %1!</source>
        <translation>The initial range field must be a whole number from 1 to %1!</translation>
    </message>
    <message>
        <source>O campo faixa final deve ser um número inteiro de 1 a %1!</source>
        <translation>The final range field must be a whole number from 1 to %1!</translation>
    </message>
    <message>
        <source>O campo faixa inicial não pode ser maior que o campo faixa final!</source>
        <translation>The initial range field cannot be greater than the final range field!</translation>
    </message>
    <message>
        <source>%1 série %2</source>
        <translation>%1 series %2</translation>
    </message>
    <message>
        <source>A faixa de numeração %1 a %2 já foi inutilizada! Protocolo: %3</source>
        <translation>The number range %1 to %2 was already voided! Protocol: %3</translation>
    </message>
    <message>
        <source>A faixa de numeração %1 a %2 da série %3 já foi inutilizada! Protocolo: %4</source>
        <translation>The number range %1 to %2 of series %3 was already voided! Protocol: %4</translation>
    </message>
    <message>
        <source>A faixa continua gravada sem protocolo: o Manager eDoc não confirmou a inutilização.</source>
        <translation>The range stays saved without a protocol: the Manager eDoc did not confirm the voiding.</translation>
    </message>
    <message>
        <source>Inutilização sem confirmação do Manager eDoc! A faixa foi gravada sem protocolo; inutilize a mesma faixa novamente para confirmá-la.</source>
        <translation>Voiding not confirmed by the Manager eDoc! The range was saved without a protocol; void the same range again to confirm it.</translation>
    </message>
    <message>
        <source>Série %1: número %2</source>
        <translation>Series %1: number %2</translation>
    </message>
    <message>
        <source>Série %1: números %2 a %3</source>
        <translation>Series %1: numbers %2 to %3</translation>
    </message>
</context>
<context>
    <name>TF_Inutilizacao_eDoc</name>
    <message>
        <source>Inutilização</source>
        <translation>Voiding</translation>
    </message>
    <message>
        <source>&amp;Inutilizar</source>
        <translation>&amp;Void</translation>
    </message>
    <message>
        <source>Inutiliza faixa de numeração</source>
        <translation>Voids a number range</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Faixa Inicial</source>
        <translation>First number</translation>
    </message>
    <message>
        <source>Faixa Final</source>
        <translation>Last number</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Problemas ao Inutilizar numeração!</source>
        <translation>Problems voiding the numbers!</translation>
    </message>
    <message>
        <source>Problemas ao inutilizar faixa de numeração!</source>
        <translation>Problems voiding the number range!</translation>
    </message>
    <message>
        <source>0 - Entrada</source>
        <translation>0 - Inbound</translation>
    </message>
    <message>
        <source>1 - Saída</source>
        <translation>1 - Outbound</translation>
    </message>
</context>
<context>
    <name>TF_LayoutNotaFiscal</name>
    <message>
        <source>Layout Nota Fiscal</source>
        <translation>Invoice Layout</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TF_LayoutNotaFiscalDetalhe</name>
    <message>
        <source>Detalhes Layout Nota Fiscal</source>
        <translation>Invoice Layout Details</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>A&amp;brir Arquivo</source>
        <translation>&amp;Open File</translation>
    </message>
    <message>
        <source>É necessário preencher o campo Descrição! Por favor, verifique!</source>
        <translation>The Description field is required! Please check!</translation>
    </message>
    <message>
        <source>Gerador de Relatórios</source>
        <translation>Report Designer</translation>
    </message>
    <message>
        <source>Deseja salvar as alterações?</source>
        <translation>Do you want to save the changes?</translation>
    </message>
    <message>
        <source>Layout %1 não encontrado</source>
        <translation>Layout %1 not found</translation>
    </message>
</context>
<context>
    <name>TF_MDFe</name>
    <message>
        <source>Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>Electronic Manifest of Fiscal Documents - MDFe</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>e&amp;Doc</source>
        <translation>e&amp;Doc</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Prints the verification report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Issuer</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>MDFe</source>
        <translation>MDFe</translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>CTe Embarcado</source>
        <translation>Shipped CTe</translation>
    </message>
    <message>
        <source>até</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Período Emissão</source>
        <translation>Issue Period</translation>
    </message>
    <message>
        <source>Encerrados</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Deselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Mod.</source>
        <translation>Mod.</translation>
    </message>
    <message>
        <source>Esp.</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Total Weight</translation>
    </message>
    <message>
        <source>Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Warning! This Issuer is inactive in the System. Check the Entity Registry! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Código do Motorista inválido!</source>
        <translation>WARNING: Invalid Driver Code!</translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Warning! This Driver is inactive in the System. Check the Entity Registry! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Código do Veículo inválido!</source>
        <translation>WARNING: Invalid Vehicle Code!</translation>
    </message>
    <message>
        <source>ATENÇÃO: MDFe inválido!</source>
        <translation>WARNING: Invalid MDFe!</translation>
    </message>
    <message>
        <source>Série: </source>
        <translation>Series: </translation>
    </message>
    <message>
        <source> -  Chave: </source>
        <translation> -  Key: </translation>
    </message>
    <message>
        <source> -  Data Emissão: </source>
        <translation> -  Issue Date: </translation>
    </message>
    <message>
        <source>Atenção! Informe o Emitente!</source>
        <translation>Warning! Provide the Issuer!</translation>
    </message>
    <message>
        <source>Operação não permitida! Empresa relacionada ao Emitente diferente da empresa selecionada!</source>
        <translation>Operation not allowed! The company related to the Issuer differs from the selected company!</translation>
    </message>
    <message>
        <source>É obrigatório escolher o emitente antes de gerenciar a transmissão do MDFe!</source>
        <translation>You must choose the issuer before managing the MDFe transmission!</translation>
    </message>
    <message>
        <source>Por favor selecione um MDFe para continuar!</source>
        <translation>Please select an MDFe to continue!</translation>
    </message>
    <message>
        <source>O console de documentos eletrônicos ainda não está disponível. Os MDFe selecionados ficaram reservados para a transmissão.</source>
        <translation>The electronic document console is not available yet. The selected MDFe have been reserved for transmission.</translation>
    </message>
    <message>
        <source>, já transmitida</source>
        <translation>, already transmitted</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido excluir MDFe em Digitação que nunca foi transmitida!</source>
        <translation>Attention! Only an MDF-e in typing that was never transmitted may be deleted!</translation>
    </message>
    <message>
        <source>MDFe(s)</source>
        <translation>MDF-e(s)</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Atenção! Não foi possível obter a Identificação Ambiente de Transmissão do MDFe! Verifique nos parâmetros.</source>
        <translation>Attention! The MDF-e transmission environment could not be read! Check the parameters.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Produto Predominante não localizado, por favor verifique!</source>
        <translation>ATTENTION! Predominant product not found, please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o Produto Predominante, por favor verifique.</source>
        <translation>ATTENTION! The predominant product must be given, please check.</translation>
    </message>
    <message>
        <source>Atenção! É Necessário Informar a Classificação Fiscal. Por favor Verifique! </source>
        <translation>Attention! The tax classification must be given. Please check! </translation>
    </message>
    <message>
        <source>Atenção! É Necessário Informar o Tipo Carga. Por favor Verifique! </source>
        <translation>Attention! The cargo type must be given. Please check! </translation>
    </message>
    <message>
        <source>Atenção! É Necessário Informar o CEP Inicial. Por favor Verifique! </source>
        <translation>Attention! The starting postal code must be given. Please check! </translation>
    </message>
    <message>
        <source>Atenção! É Necessário Informar o CEP Final. Por favor Verifique! </source>
        <translation>Attention! The final postal code must be given. Please check! </translation>
    </message>
    <message>
        <source>Abertos</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Emitidos</source>
        <translation>Issued</translation>
    </message>
    <message>
        <source>Denegados</source>
        <translation>Denied</translation>
    </message>
    <message>
        <source>Cancelados</source>
        <translation>Cancelled</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalhe</name>
    <message>
        <source>Prestação de Serviço de Transporte</source>
        <translation>Transport Service Provider</translation>
    </message>
    <message>
        <source>Transportador de Carga Própria</source>
        <translation>Own Cargo Carrier</translation>
    </message>
    <message>
        <source>Rodoviário</source>
        <translation>Road</translation>
    </message>
    <message>
        <source>Aéreo</source>
        <translation>Air</translation>
    </message>
    <message>
        <source>Aquaviário</source>
        <translation>Waterway</translation>
    </message>
    <message>
        <source>Ferroviário</source>
        <translation>Rail</translation>
    </message>
    <message>
        <source>Não selecionado</source>
        <translation>Not selected</translation>
    </message>
    <message>
        <source>Tonelada</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>&amp;Liberar Emissão</source>
        <translation>&amp;Release Issue</translation>
    </message>
    <message>
        <source>Liberar a Emissão</source>
        <translation>Release the Issue</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Issuer</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>IE</source>
        <translation>IE</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>CEP</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>District</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>País</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Access Key</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Dados</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Transporte</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Totais</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Carregamento</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>UF Inicial</source>
        <translation>Initial UF</translation>
    </message>
    <message>
        <source>CEP Inicial</source>
        <translation>Initial CEP</translation>
    </message>
    <message>
        <source>Série / Número</source>
        <translation>Series / Number</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Modalidade</source>
        <translation>Modality</translation>
    </message>
    <message>
        <source>Forma Emissão</source>
        <translation>Issue Method</translation>
    </message>
    <message>
        <source>Data Saída</source>
        <translation>Departure Date</translation>
    </message>
    <message>
        <source>Tipo Emitente</source>
        <translation>Issuer Type</translation>
    </message>
    <message>
        <source>UF Final</source>
        <translation>Final UF</translation>
    </message>
    <message>
        <source>Tipo Transportador</source>
        <translation>Carrier Type</translation>
    </message>
    <message>
        <source>CEP Final</source>
        <translation>Final CEP</translation>
    </message>
    <message>
        <source>Tipo Carga</source>
        <translation>Cargo Type</translation>
    </message>
    <message>
        <source>Produto Predominante</source>
        <translation>Predominant Product</translation>
    </message>
    <message>
        <source>Classificação Fiscal</source>
        <translation>Tax Classification</translation>
    </message>
    <message>
        <source>GTIN</source>
        <translation>GTIN</translation>
    </message>
    <message>
        <source>CTe</source>
        <translation>CTe</translation>
    </message>
    <message>
        <source>CT Papel</source>
        <translation>Paper CT</translation>
    </message>
    <message>
        <source>NFe</source>
        <translation>NFe</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>Vale Pedágio</source>
        <translation>Toll Voucher</translation>
    </message>
    <message>
        <source>Percurso</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>Contratante</source>
        <translation>Contracting Party</translation>
    </message>
    <message>
        <source>Seguro</source>
        <translation>Insurance</translation>
    </message>
    <message>
        <source>Pagamento de Frete</source>
        <translation>Freight Payment</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>License Plate</translation>
    </message>
    <message>
        <source>Renavan</source>
        <translation>Renavan</translation>
    </message>
    <message>
        <source>Proprietário</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Veículo Tração</source>
        <translation>Tractor Vehicle</translation>
    </message>
    <message>
        <source>Reboque %1</source>
        <translation>Trailer %1</translation>
    </message>
    <message>
        <source>RNTRC Veículo</source>
        <translation>Vehicle RNTRC</translation>
    </message>
    <message>
        <source>RNTRC</source>
        <translation>RNTRC</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>CIOT</source>
        <translation>CIOT</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Código Sefaz</source>
        <translation>Sefaz Code</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Qtde. CTe</source>
        <translation>CTe Qty.</translation>
    </message>
    <message>
        <source>Qtde. CT</source>
        <translation>CT Qty.</translation>
    </message>
    <message>
        <source>Qtde. NFe</source>
        <translation>NFe Qty.</translation>
    </message>
    <message>
        <source>Qtde. NF</source>
        <translation>NF Qty.</translation>
    </message>
    <message>
        <source>Valor Mercadoria</source>
        <translation>Goods Value</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Lacres</source>
        <translation>Seals</translation>
    </message>
    <message>
        <source>Lacre</source>
        <translation>Seal</translation>
    </message>
    <message>
        <source>Observações Gerais</source>
        <translation>General Notes</translation>
    </message>
    <message>
        <source>Informações Adicionais de Interesse do Fisco</source>
        <translation>Additional Information of Interest to the Tax Authority</translation>
    </message>
    <message>
        <source>Detalhes Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>Electronic Tax Document Manifest Details - MDFe</translation>
    </message>
    <message>
        <source>Inclui Motorista</source>
        <translation>Add Driver</translation>
    </message>
    <message>
        <source>Alterar Motorista</source>
        <translation>Edit Driver</translation>
    </message>
    <message>
        <source>Exclui Motorista</source>
        <translation>Delete Driver</translation>
    </message>
    <message>
        <source>Inclui Vale Pedágio</source>
        <translation>Add Toll Voucher</translation>
    </message>
    <message>
        <source>Altera Vale Pedágio</source>
        <translation>Edit Toll Voucher</translation>
    </message>
    <message>
        <source>Exclui Vale Pedágio</source>
        <translation>Delete Toll Voucher</translation>
    </message>
    <message>
        <source>Inclui Documento</source>
        <translation>Add Document</translation>
    </message>
    <message>
        <source>Altera Documento</source>
        <translation>Edit Document</translation>
    </message>
    <message>
        <source>Exclui Documento</source>
        <translation>Delete Document</translation>
    </message>
    <message>
        <source>Inclui Percurso</source>
        <translation>Add Route</translation>
    </message>
    <message>
        <source>Exclui Percurso</source>
        <translation>Delete Route</translation>
    </message>
    <message>
        <source>Inclui Lacre</source>
        <translation>Add Seal</translation>
    </message>
    <message>
        <source>Exclui Lacre</source>
        <translation>Delete Seal</translation>
    </message>
    <message>
        <source>Operação não permitida! Empresa relacionada ao Emitente diferente da empresa selecionada!</source>
        <translation>Operation not allowed! The company related to the Issuer differs from the selected company!</translation>
    </message>
    <message>
        <source>Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Warning! This Issuer is inactive in the System. Check the Entity Registry! </translation>
    </message>
    <message>
        <source>Atenção! Categoria não localizada!</source>
        <translation>Warning! Category not found!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Produto não localizado, por favor verifique!</source>
        <translation>WARNING! Product not found, please check!</translation>
    </message>
    <message>
        <source>Atenção! CEP Não Cadastrado!</source>
        <translation>Warning! CEP not registered!</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar o contratante caso os campos relativos a CIOT e CNPJ responsável e o vale pedágio não forem informados!</source>
        <translation>Warning! The contracting party must be provided if the CIOT and responsible CNPJ fields and the toll voucher are not provided!</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar a averbação do seguro quando o emitente se trata de um prestador de serviços!</source>
        <translation>Warning! The insurance endorsement must be provided when the issuer is a service provider!</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, o MDFe está cancelado!</source>
        <translation>Warning! Operation not allowed, the MDFe is cancelled!</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, o MDFe já foi transmitido!</source>
        <translation>Warning! Operation not allowed, the MDFe has already been transmitted!</translation>
    </message>
    <message>
        <source>Retornar Digitação</source>
        <translation>Return to Data Entry</translation>
    </message>
    <message>
        <source>Liberar Emissão</source>
        <translation>Release Issue</translation>
    </message>
    <message>
        <source>Veículo inválido ou não cadastrado.</source>
        <translation>Invalid or unregistered vehicle.</translation>
    </message>
    <message>
        <source>Veículo já foi Informado.</source>
        <translation>Vehicle has already been provided.</translation>
    </message>
    <message>
        <source>O Número RNTRC do Veículo </source>
        <translation>The RNTRC Number of Vehicle </translation>
    </message>
    <message>
        <source> não foi preenchido no cadastro de Bens.</source>
        <translation> was not filled in the Assets registry.</translation>
    </message>
    <message>
        <source>Já foi informado um Veículo com o Tipo Rodado Cavalo Mecânico.</source>
        <translation>A Vehicle with the Truck Tractor Wheel Type has already been provided.</translation>
    </message>
    <message>
        <source>ID Estrangeiro</source>
        <translation>Foreign ID</translation>
    </message>
    <message>
        <source>Nº Contrato</source>
        <translation>Contract No.</translation>
    </message>
    <message>
        <source>Valor Global Contrato</source>
        <translation>Contract Total Value</translation>
    </message>
    <message>
        <source>CNPJ Responsável CIOT</source>
        <translation>CIOT Responsible CNPJ</translation>
    </message>
    <message>
        <source>Registro CIOT</source>
        <translation>CIOT Record</translation>
    </message>
    <message>
        <source>Responsável</source>
        <translation>Responsible</translation>
    </message>
    <message>
        <source>CNPJ Responsável</source>
        <translation>Responsible CNPJ</translation>
    </message>
    <message>
        <source>Nome Seguradora</source>
        <translation>Insurer Name</translation>
    </message>
    <message>
        <source>CNPJ Seguradora</source>
        <translation>Insurer CNPJ</translation>
    </message>
    <message>
        <source>Número Apólice</source>
        <translation>Policy Number</translation>
    </message>
    <message>
        <source>CNPJ Fornecedor</source>
        <translation>Supplier CNPJ</translation>
    </message>
    <message>
        <source>Número Comprovante</source>
        <translation>Receipt Number</translation>
    </message>
    <message>
        <source>CNPJ Responsável pelo Pagamento</source>
        <translation>Payer CNPJ</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Responsável Pagamento</source>
        <translation>Payer</translation>
    </message>
    <message>
        <source>Tipo Pagamento</source>
        <translation>Payment Type</translation>
    </message>
    <message>
        <source>Valor Frete</source>
        <translation>Freight Value</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Trip</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Load List</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Incluir Viagem</source>
        <translation>Add Trip</translation>
    </message>
    <message>
        <source>Incluir Romaneio</source>
        <translation>Add Load List</translation>
    </message>
    <message>
        <source>Romaneio Incluído com Sucesso.</source>
        <translation>Load List Added Successfully.</translation>
    </message>
    <message>
        <source>Viagem Incluída com Sucesso.</source>
        <translation>Trip Added Successfully.</translation>
    </message>
    <message>
        <source>Esse Documento foi adicionado através de um romaneio, ao excluir esse registro serão excluídos os demais documentos que estão no mesmo romaneio. Deseja continuar?</source>
        <translation>This Document was added through a load list; deleting this record will delete the other documents of the same load list. Do you want to continue?</translation>
    </message>
    <message>
        <source>Documentos do Romaneio Excluídos com Sucesso.</source>
        <translation>Load List Documents Deleted Successfully.</translation>
    </message>
    <message>
        <source>Esse Documento foi adicionado através de uma Viagem, ao excluir esse registro serão excluídos os demais documentos que estão na mesma Viagem. Deseja continuar?</source>
        <translation>This Document was added through a Trip; deleting this record will delete the other documents of the same Trip. Do you want to continue?</translation>
    </message>
    <message>
        <source>Atenção! O MDFe foi liberado ou retornado à digitação por outro usuário! Os dados foram recarregados, por favor verifique!</source>
        <translation>Warning! The MDFe was released or returned to data entry by another user! The data was reloaded, please check!</translation>
    </message>
    <message>
        <source>Atenção! A numeração do MDFe da série %1 chegou ao último número possível (999999999). Por favor, verifique!</source>
        <translation>Warning! The MDFe numbering of series %1 has reached the last possible number (999999999). Please check.</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Total Weight</translation>
    </message>
    <message>
        <source>Atenção! O campo &quot;%1&quot; admite no máximo %2 caracteres e tem %3! Reduza o texto para prosseguir.</source>
        <translation>Attention! The field &quot;%1&quot; takes at most %2 characters and has %3! Shorten the text to go on.</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório o preenchimento do &quot;Nº Contrato&quot; quando  &quot;Valor Global Contrato&quot; for informado. Por favor Verificar! </source>
        <translation>Attention! &quot;Contract No.&quot; is required when  &quot;Global Contract Value&quot; is given. Please check! </translation>
    </message>
    <message>
        <source>Atenção! É obrigatório o preenchimento do &quot;Valor Global Contrato&quot; quando &quot;Nº Contrato&quot; for informado. Por favor Verificar! </source>
        <translation>Attention! &quot;Global Contract Value&quot; is required when &quot;Contract No.&quot; is given. Please check! </translation>
    </message>
    <message>
        <source>Atenção! É obrigatório o preenchimento do &quot;Nome&quot; do Contratante. Por favor Verificar! </source>
        <translation>Attention! The contracting party&apos;s &quot;Name&quot; is required. Please check! </translation>
    </message>
    <message>
        <source>Atenção! É obrigatório o preenchimento do Documento do Contratante(CNPJ ou CPF ou ID Estrangeiro) . Por favor Verificar! </source>
        <translation>Attention! The contracting party&apos;s document (CNPJ or CPF or foreign ID) is required. Please check! </translation>
    </message>
    <message>
        <source>Atenção! O valor do campo &quot;Valor Global Contrato&quot; é maior que o permitido [15 posições, sendo 13 inteiras e 2 decimais]. Por favor Verificar! </source>
        <translation>Attention! The value of &quot;Global Contract Value&quot; is larger than allowed [15 digits, 13 integer and 2 decimal]. Please check! </translation>
    </message>
    <message>
        <source>É necessário informar o Responsável Pagamento. Por favor, verifique!</source>
        <translation>The party responsible for payment must be given. Please check!</translation>
    </message>
    <message>
        <source>É necessário informar o Tipo do Pagamento. Por favor, verifique!</source>
        <translation>The payment type must be given. Please check!</translation>
    </message>
    <message>
        <source>É necessário informar o Valor Total do Frete. Por favor, verifique!</source>
        <translation>The total freight value must be given. Please check!</translation>
    </message>
    <message>
        <source>É necessário informar o CNPJ da IPEF. Por favor, verifique!</source>
        <translation>The IPEF&apos;s CNPJ must be given. Please check!</translation>
    </message>
    <message>
        <source>Atenção! O Campo &quot;CNPJ da IPEF&quot; só deverá ser informado quando os campo &quot;Banco&quot; e &quot;Agencia&quot; não forem informados. </source>
        <translation>Attention! The field &quot;IPEF&apos;s CNPJ&quot; may only be given when the fields &quot;Bank&quot; and &quot;Branch&quot; are not. </translation>
    </message>
    <message>
        <source>É obrigatório informar o Código do Banco. Por favor, verifique!</source>
        <translation>The bank code is required. Please check!</translation>
    </message>
    <message>
        <source>É obrigatório informar a Agência. Por favor, verifique!</source>
        <translation>The branch is required. Please check!</translation>
    </message>
    <message>
        <source>Atenção! Quando o campo &quot;CNPJ da IPEF&quot; for informado é necessário informar o campo &quot;Chave PIX&quot;.</source>
        <translation>Attention! When the field &quot;IPEF&apos;s CNPJ&quot; is given, the field &quot;PIX key&quot; must be given.</translation>
    </message>
    <message>
        <source>CNPJ Inválido. Por favor, verifique!</source>
        <translation>Invalid CNPJ. Please check!</translation>
    </message>
    <message>
        <source>É necessário informar o Valor Contrato. Por favor, verifique!</source>
        <translation>The contract value must be given. Please check!</translation>
    </message>
    <message>
        <source>É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!</source>
        <translation>The contract value must be greater than zero. Please check!</translation>
    </message>
    <message>
        <source>Atenção! Este documento ja está vinculado ao MDFe. Por favor, verifique.</source>
        <translation>Warning! This document is already linked to the MDFe. Please check.</translation>
    </message>
    <message>
        <source>Atenção! Este CTe contem a NFe Chave </source>
        <translation>Warning! This CTe contains the NFe Key </translation>
    </message>
    <message>
        <source> e esta por sua vez, ja está vinculada ao MDFe. Por favor, verifique.</source>
        <translation> and it, in turn, is already linked to the MDFe. Please check.</translation>
    </message>
    <message>
        <source>Atenção! Esta NFe está vinculada ao CTe Chave </source>
        <translation>Warning! This NFe is linked to the CTe Key </translation>
    </message>
    <message>
        <source> e este por sua vez, ja está vinculado ao MDFe. Por favor, verifique.</source>
        <translation> and it, in turn, is already linked to the MDFe. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o Município Descarregamento, por favor verifique.</source>
        <translation>ATTENTION! The unloading municipality must be given, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Chave de Acesso, por favor verifique.</source>
        <translation>ATTENTION! The access key must be given, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar uma Chave de Acesso com 44 caracteres, por favor verifique.</source>
        <translation>ATTENTION! An access key of 44 characters must be given, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o CT-e, por favor verifique.</source>
        <translation>ATTENTION! The CT-e must be given, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a NF-e, por favor verifique.</source>
        <translation>ATTENTION! The NF-e must be given, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o Valor Total da Mercadoria, por favor verifique.</source>
        <translation>ATTENTION! The total goods value must be given, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Série, por favor verifique.</source>
        <translation>ATTENTION! The series must be given, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Data de Emissão, por favor verifique.</source>
        <translation>ATTENTION! The issue date must be given, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o Número do Documento, por favor verifique.</source>
        <translation>ATTENTION! The document number must be given, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o CNPJ do Emitente, por favor verifique.</source>
        <translation>ATTENTION! The issuer&apos;s CNPJ must be given, please check.</translation>
    </message>
    <message>
        <source>Atenção! Esse Destinatário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Warning! This Recipient is inactive in the System. Check the Entity Registry! </translation>
    </message>
    <message>
        <source>Motorista não Informado!</source>
        <translation>Driver not provided!</translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Warning! This Driver is inactive in the System. Check the Entity Registry! </translation>
    </message>
    <message>
        <source>Problemas ao Fechar MDFe!</source>
        <translation>Problems closing the MDFe!</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheDoc</name>
    <message>
        <source>Atenção! Esse Destinatário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Consignee is inactive in the System. Check the Entity Register! </translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheDocCt</name>
    <message>
        <source>Detalhes CT Papel Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>Paper CT Details Electronic Fiscal Documents Manifest - MDFe</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipality</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Valor Total Mercadoria</source>
        <translation>Total Goods Value</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Consignee</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheDocCte</name>
    <message>
        <source>CTe inválido ou não cadastrado.</source>
        <translation>Invalid or unregistered CTe.</translation>
    </message>
    <message>
        <source>Detalhes CTe Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>CTe Details Electronic Fiscal Documents Manifest - MDFe</translation>
    </message>
    <message>
        <source>Informar Conhecimento de Transporte</source>
        <translation>Enter Transport Bill</translation>
    </message>
    <message>
        <source>CTe</source>
        <translation>CTe</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Tomador</source>
        <translation>Taker</translation>
    </message>
    <message>
        <source>Chave Acesso</source>
        <translation>Access Key</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipality</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Consignee</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheDocNfe</name>
    <message>
        <source>NFe inválida ou não cadastrada.</source>
        <translation>Invalid or unregistered NFe.</translation>
    </message>
    <message>
        <source>Destinatário inválido ou não cadastrado.</source>
        <translation>Invalid or unregistered consignee.</translation>
    </message>
    <message>
        <source>Detalhes NFe Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>NFe Details Electronic Fiscal Documents Manifest - MDFe</translation>
    </message>
    <message>
        <source>Informar Nota Fiscal</source>
        <translation>Enter Invoice</translation>
    </message>
    <message>
        <source>Tipo Doc.</source>
        <translation>Doc. Type</translation>
    </message>
    <message>
        <source>NFe Saída</source>
        <translation>Outgoing NFe</translation>
    </message>
    <message>
        <source>NFe Entrada</source>
        <translation>Incoming NFe</translation>
    </message>
    <message>
        <source>NFe</source>
        <translation>NFe</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Nome Destinatário</source>
        <translation>Consignee Name</translation>
    </message>
    <message>
        <source>Chave Acesso</source>
        <translation>Access Key</translation>
    </message>
    <message>
        <source>Município Descarregamento</source>
        <translation>Unloading Municipality</translation>
    </message>
    <message>
        <source>Município Carregamento</source>
        <translation>Loading Municipality</translation>
    </message>
    <message>
        <source>Valor Total Mercadoria</source>
        <translation>Total Goods Value</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Consignee</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheLacre</name>
    <message>
        <source>Detalhe MDFe Lacre</source>
        <translation>MDFe Seal Detail</translation>
    </message>
    <message>
        <source>Lacre</source>
        <translation>Seal</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheMotorista</name>
    <message>
        <source>ATENÇÃO: Código do Motorista inválido!</source>
        <translation>WARNING: Invalid Driver Code!</translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Warning! This Driver is inactive in the System. Check the Entity Registry! </translation>
    </message>
    <message>
        <source>Detalhe MDFe Motorista</source>
        <translation>MDFe Driver Detail</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheSeguro</name>
    <message>
        <source>Número Averbação</source>
        <translation>Endorsement Number</translation>
    </message>
    <message>
        <source>Detalhe Seguro</source>
        <translation>Insurance Detail</translation>
    </message>
    <message>
        <source>Responsável Seguro</source>
        <translation>Insurance Responsible</translation>
    </message>
    <message>
        <source>Nome Seguradora</source>
        <translation>Insurer Name</translation>
    </message>
    <message>
        <source>Número Apólice</source>
        <translation>Policy Number</translation>
    </message>
    <message>
        <source>CNPJ Responsável</source>
        <translation>Responsible CNPJ</translation>
    </message>
    <message>
        <source>CNPJ Seguradora</source>
        <translation>Insurer CNPJ</translation>
    </message>
    <message>
        <source>Averbação</source>
        <translation>Endorsement</translation>
    </message>
    <message>
        <source>Inclui Percurso</source>
        <translation>Add Route</translation>
    </message>
    <message>
        <source>Exclui Percurso</source>
        <translation>Delete Route</translation>
    </message>
    <message>
        <source>Emitente do MDF-e</source>
        <translation>MDF-e Issuer</translation>
    </message>
    <message>
        <source>Tomador de Serviço</source>
        <translation>Service Taker</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar a averbação!</source>
        <translation>Warning! The endorsement must be provided!</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheValePedagio</name>
    <message>
        <source>Detalhe MDFe Vale Pedágio</source>
        <translation>MDFe Toll Voucher Detail</translation>
    </message>
    <message>
        <source>CNPJ Fornecedor</source>
        <translation>Supplier CNPJ</translation>
    </message>
    <message>
        <source>Número Comprovante</source>
        <translation>Receipt Number</translation>
    </message>
    <message>
        <source>CNPJ Responsável Pagamento</source>
        <translation>Payment Responsible CNPJ</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Combinação Veicular</source>
        <translation>Vehicle Combination</translation>
    </message>
</context>
<context>
    <name>TF_MensagemNossoNumero</name>
    <message>
        <source>Limite da Faixa de Nosso Número atingido ...</source>
        <translation>Nosso Número range limit reached ...</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Observação: Caso não deseje visualizar esta mensagem até que se atualize </source>
        <translation>Note: If you do not want to see this message until you update </translation>
    </message>
    <message>
        <source>a Faixa de números válidos, acesse o cadastro de Contas Correntes </source>
        <translation>the range of valid numbers, open the Current Accounts register </translation>
    </message>
    <message>
        <source>e desmarque a opção de &quot;Exibir aviso de término da faixa&quot;.</source>
        <translation>and clear the option &quot;Exibir aviso de término da faixa&quot;.</translation>
    </message>
</context>
<context>
    <name>TF_Notify</name>
    <message>
        <source>Notificação</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar Notificação</source>
        <translation>Send Notification</translation>
    </message>
    <message>
        <source>Remetente</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Selecionar o Assunto</source>
        <translation>Select the Subject</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Destinatários</source>
        <translation>Recipients</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Deselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Anexar Arquivo</source>
        <translation>Attach File</translation>
    </message>
    <message>
        <source>Remover Anexo</source>
        <translation>Remove Attachment</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>ATENÇÃO: O Arquivo &quot; %1&quot; já foi anexado. Por favor verifique.</source>
        <translation>WARNING: The File &quot; %1&quot; has already been attached. Please check.</translation>
    </message>
    <message>
        <source>Deseja Enviar as Notificações?</source>
        <translation>Do you want to Send the Notifications?</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.</source>
        <translation>WARNING! No recipient(s) selected. Please check.</translation>
    </message>
    <message>
        <source>Notificações Geradas com Sucesso!</source>
        <translation>Notifications Generated Successfully!</translation>
    </message>
    <message>
        <source>Erro: </source>
        <translation>Error: </translation>
    </message>
</context>
<context>
    <name>TF_PagamentoFreteMDFe_Detalhe</name>
    <message>
        <source>Banco não encontrado. Por favor, verifique!</source>
        <translation>Bank not found. Please check!</translation>
    </message>
    <message>
        <source>Entidade não encontrada. Por favor, verifique!</source>
        <translation>Entity not found. Please check!</translation>
    </message>
    <message>
        <source>Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar Será Apagada.</source>
        <translation>Do you really want to Change the Payment Type? There are Instalments Entered. If You Continue They Will Be Deleted.</translation>
    </message>
    <message>
        <source>Detalhes Pagamento de Frete</source>
        <translation>Freight Payment Details</translation>
    </message>
    <message>
        <source>Responsável Pagamento</source>
        <translation>Payer</translation>
    </message>
    <message>
        <source>Tipo do Pagamento</source>
        <translation>Payment Type</translation>
    </message>
    <message>
        <source>Valor Total do Frete</source>
        <translation>Total Freight Value</translation>
    </message>
    <message>
        <source>CNPJ da IPEF</source>
        <translation>IPEF CNPJ</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agencia</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Digito</source>
        <translation>Digit</translation>
    </message>
    <message>
        <source>Chave PIX</source>
        <translation>PIX Key</translation>
    </message>
    <message>
        <source>Valor Contrato</source>
        <translation>Contract Value</translation>
    </message>
    <message>
        <source>Valor Adiantamento</source>
        <translation>Advance Value</translation>
    </message>
    <message>
        <source>Antecipação Parcela</source>
        <translation>Instalment Anticipation</translation>
    </message>
    <message>
        <source>Operação de Transporte de Alto Desempenho</source>
        <translation>High Performance Transport Operation</translation>
    </message>
    <message>
        <source>Permite antecipar o Adiantamento</source>
        <translation>Allows anticipating the Advance</translation>
    </message>
    <message>
        <source>Componentes do Pagamento do Frete</source>
        <translation>Freight Payment Components</translation>
    </message>
    <message>
        <source>Informações do Pagamento a Prazo</source>
        <translation>Term Payment Information</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Data Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Instalment Value</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!</source>
        <translation>The components&apos; total value must equal the contract value. Please check!</translation>
    </message>
    <message>
        <source>Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!</source>
        <translation>When the payment type is on credit, at least one instalment is required. Please check!</translation>
    </message>
    <message>
        <source>Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!</source>
        <translation>When the payment type is on credit, the instalments plus the advance must equal the contract value. Please check!</translation>
    </message>
    <message>
        <source>É necessário informar o Tipo do Componente. Por favor, verifique!</source>
        <translation>The component type must be given. Please check!</translation>
    </message>
    <message>
        <source>É necessário informar o Valor do Componente. Por favor, verifique!</source>
        <translation>The component value must be given. Please check!</translation>
    </message>
    <message>
        <source>É necessário informar a Descrição. Por favor, verifique!</source>
        <translation>The description must be given. Please check!</translation>
    </message>
    <message>
        <source>É necessário informar a Data de Vencimento. Por favor, verifique!</source>
        <translation>The due date must be given. Please check!</translation>
    </message>
    <message>
        <source>É necessário informar o Valor Parcela. Por favor, verifique!</source>
        <translation>The instalment value must be given. Please check!</translation>
    </message>
    <message>
        <source>O Valor Parcela deve ser maior que Zero. Por favor, verifique!</source>
        <translation>The instalment value must be greater than zero. Please check!</translation>
    </message>
    <message>
        <source>A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!</source>
        <translation>The instalment&apos;s due date must be later than the previous one. Please check!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Uses the field content to perform the search</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Uses the start of the field to perform the search</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Uses the end of the field to perform the search</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pagination</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation>Shows the report on screen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation>Prints the report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Closes the screen</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Show the report on screen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>Error Generating File! Please check whether Office or OpenOffice is installed.</translation>
    </message>
    <message>
        <source>Exportação concluída! </source>
        <translation>Export completed! </translation>
    </message>
    <message>
        <source>Deseja visualizar a planilha?</source>
        <translation>Do you want to view the spreadsheet?</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Process Completed ::.</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies List</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pg.:</translation>
    </message>
</context>
<context>
    <name>TF_Rel_DivergenciaHomologacao</name>
    <message>
        <source>Divergências Homologação Boleto</source>
        <translation>Slip Homologation Divergences</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Banco:</source>
        <translation>Bank:</translation>
    </message>
    <message>
        <source>Agência:</source>
        <translation>Branch:</translation>
    </message>
    <message>
        <source>Conta Corrente:</source>
        <translation>Bank Account:</translation>
    </message>
    <message>
        <source>Espécie Cobrança:</source>
        <translation>Collection Type:</translation>
    </message>
    <message>
        <source>Campo Alterado</source>
        <translation>Changed Field</translation>
    </message>
    <message>
        <source>Valor Antigo</source>
        <translation>Old Value</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>New Value</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
</context>
<context>
    <name>TF_Rel_Nota_Avulsa_Certificado_Inspecao</name>
    <message>
        <source>Parâmetros de Impressão do Certificado / Guia</source>
        <translation>Certificate / Guide Print Parameters</translation>
    </message>
    <message>
        <source>Tipo Documento</source>
        <translation>Document Type</translation>
    </message>
    <message>
        <source>Guia Trânsito</source>
        <translation>Transit Guide</translation>
    </message>
    <message>
        <source>Certificado Sanitário</source>
        <translation>Sanitary Certificate</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Graus</source>
        <translation>Degrees</translation>
    </message>
    <message>
        <source>Vias</source>
        <translation>Copies</translation>
    </message>
    <message>
        <source>Hora Lacre</source>
        <translation>Seal Time</translation>
    </message>
    <message>
        <source>Número Lacre</source>
        <translation>Seal Number</translation>
    </message>
    <message>
        <source>Estabelecimento de Origem</source>
        <translation>Origin Establishment</translation>
    </message>
    <message>
        <source>Meio Transporte</source>
        <translation>Means of Transport</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Informe o tipo de Documento para imprimir!</source>
        <translation>Choose the type of document to print!</translation>
    </message>
    <message>
        <source>Não há produtos para imprimir!</source>
        <translation>There are no products to print!</translation>
    </message>
    <message>
        <source>Não foi possível executar a impressão da(s) guia(s) de transito!</source>
        <translation>The transit guide(s) could not be printed!</translation>
    </message>
    <message>
        <source>Não foi possível executar a impressão do(s) certificado(s) sanitário!</source>
        <translation>The sanitary certificate(s) could not be printed!</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Excel (*.xlsx)</source>
        <translation>Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>The path to save the file was not provided. Please check!</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Closes the screen</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TF_eDoc</name>
    <message>
        <source>Gerenciador e-Doc</source>
        <translation>e-Doc Manager</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Resolve</source>
        <translation>Resolve</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Reenvia Email</source>
        <translation>Resend Email</translation>
    </message>
    <message>
        <source>Exporta XML</source>
        <translation>Export XML</translation>
    </message>
    <message>
        <source>Inutiliza</source>
        <translation>Void Numbers</translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Certificados</source>
        <translation>Certificates</translation>
    </message>
    <message>
        <source>Comprovantes</source>
        <translation>Receipts</translation>
    </message>
    <message>
        <source>Encerra</source>
        <translation>Close MDF-e</translation>
    </message>
    <message>
        <source>Monitoramento</source>
        <translation>Monitoring</translation>
    </message>
    <message>
        <source>Termo Compromisso</source>
        <translation>Commitment Term</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Deselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Atualiza</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Consulta e Atualiza Status Serviço</source>
        <translation>Query and Refresh Service Status</translation>
    </message>
    <message>
        <source>Motivo Contingência</source>
        <translation>Contingency Reason</translation>
    </message>
    <message>
        <source>Utilizar Gerenciador eDoc</source>
        <translation>Use eDoc Manager</translation>
    </message>
    <message>
        <source>Progresso</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Visualizar e Transmitir Documentos EPEC não Autorizados</source>
        <translation>View and Transmit Unauthorized EPEC Documents</translation>
    </message>
    <message>
        <source>Transmitir</source>
        <translation>Transmit</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Inserir Condutor</source>
        <translation>Insert Driver</translation>
    </message>
    <message>
        <source>Nenhum documento eletrônico (Próprio) a ser gerenciado</source>
        <translation>No electronic document (Own) to manage</translation>
    </message>
    <message>
        <source>Atenção! &quot;Não poder ser efetuado o Envio do Documento Fiscal&quot;! Processo sem Controle.</source>
        <translation>Warning! &quot;The Tax Document cannot be Sent&quot;! Process without Control.</translation>
    </message>
    <message>
        <source>Atenção! &quot;Não poder ser efetuado o Evento de Resolver&quot;! Processo sem Controle.</source>
        <translation>Warning! &quot;The Resolve Event cannot be performed&quot;! Process without Control.</translation>
    </message>
    <message>
        <source>Atenção! &quot;Não poder ser efetuado o Cancelamento do Documento Fiscal&quot;! Processo sem Controle.</source>
        <translation>Warning! &quot;The Tax Document cannot be Cancelled&quot;! Process without Control.</translation>
    </message>
    <message>
        <source>Falta Desenvolver!</source>
        <translation>Not Yet Implemented!</translation>
    </message>
    <message>
        <source>Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.</source>
        <translation>An error occurred while trying to run the requested process. The returned error follows below.</translation>
    </message>
    <message>
        <source>Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.</source>
        <translation>An error occurred while configuring the eDoc Parameters. The returned error follows below.</translation>
    </message>
    <message>
        <source>O Modo &quot;FS-DA&quot; está desabilitado nos Parâmetros Comerciais.</source>
        <translation>The &quot;FS-DA&quot; Mode is disabled in the Commercial Parameters.</translation>
    </message>
    <message>
        <source>Deseja realmente mudar o Modo de Transmissão?</source>
        <translation>Do you really want to change the Transmission Mode?</translation>
    </message>
    <message>
        <source>Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [</source>
        <translation>Warning! Communication failure with the eDoc Manager! Check whether it is running. [</translation>
    </message>
    <message>
        <source>Consultando Status do Serviço...</source>
        <translation>Querying Service Status...</translation>
    </message>
    <message>
        <source>Atenção! </source>
        <translation>Warning! </translation>
    </message>
    <message>
        <source>Data de Validade do Certificado não encontrada!</source>
        <translation>Certificate Expiration Date not found!</translation>
    </message>
    <message>
        <source>Faltam </source>
        <translation>There are </translation>
    </message>
    <message>
        <source> Dia(s) para vencer o Certificado Digital!</source>
        <translation> Day(s) left until the Digital Certificate expires!</translation>
    </message>
    <message>
        <source>O Certificado Digital Vence Hoje!</source>
        <translation>The Digital Certificate Expires Today!</translation>
    </message>
    <message>
        <source>O Certificado Digital expirou!</source>
        <translation>The Digital Certificate has expired!</translation>
    </message>
    <message>
        <source>Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!</source>
        <translation>Could not find the digital certificate. Please check its registration in the eDoc Manager!</translation>
    </message>
    <message>
        <source>Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por favor Verique!</source>
        <translation>Interval for the EPEC Contingency Control not configured in the NFe Parameters. Please Check!</translation>
    </message>
    <message>
        <source>Documentos em Contingência não Autorizados: %1 (Transmitir)</source>
        <translation>Unauthorized Contingency Documents: %1 (Transmit)</translation>
    </message>
    <message>
        <source>A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique</source>
        <translation>The issue method must be in Normal Mode to perform transmissions. Please Check</translation>
    </message>
    <message>
        <source>Buscando documentos eletrônicos...</source>
        <translation>Fetching electronic documents...</translation>
    </message>
    <message>
        <source>Realizando download da NFS-e </source>
        <translation>Downloading NFS-e </translation>
    </message>
    <message>
        <source>Realizando download da NF-e </source>
        <translation>Downloading NF-e </translation>
    </message>
    <message>
        <source>Donwload realizado com sucesso, abrindo arquivo ...</source>
        <translation>Download completed successfully, opening file ...</translation>
    </message>
    <message>
        <source>Documento eletrônico ainda não disponibilizado pela Sefaz...</source>
        <translation>Electronic document not yet made available by Sefaz...</translation>
    </message>
    <message>
        <source>Documento eletrônico salvo na pasta selecionada...</source>
        <translation>Electronic document saved in the selected folder...</translation>
    </message>
    <message>
        <source>Buscando documento eletrônico...</source>
        <translation>Fetching electronic document...</translation>
    </message>
    <message>
        <source>Realizando download da CT-e </source>
        <translation>Downloading CT-e </translation>
    </message>
    <message>
        <source>Documento impresso na impressora padrão!</source>
        <translation>Document printed on the default printer!</translation>
    </message>
    <message>
        <source>Deseja realmente Exportar o XML?</source>
        <translation>Do you really want to Export the XML?</translation>
    </message>
    <message>
        <source>Xml gerado com Sucesso no caminho: </source>
        <translation>Xml successfully generated at path: </translation>
    </message>
    <message>
        <source>A(s) CTe(s) </source>
        <translation>The CTe(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes Autorizadas ou Canceladas! </source>
        <translation> selected cannot be exported! Only XML of Authorized or Cancelled CTes can be exported! </translation>
    </message>
    <message>
        <source>Atenção! Selecione uma CTe para prosseguir! </source>
        <translation>Warning! Select a CTe to proceed! </translation>
    </message>
    <message>
        <source>A(s) nota(s) </source>
        <translation>The invoice(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais Autorizadas ou Canceladas! </source>
        <translation> selected cannot be exported! Only XML of Authorized or Cancelled invoices can be exported! </translation>
    </message>
    <message>
        <source>Atenção! Selecione uma nota para prosseguir! </source>
        <translation>Warning! Select an invoice to proceed! </translation>
    </message>
    <message>
        <source>Atenção! Não foi possível transmitir MDFe: Documento %1</source>
        <translation>Warning! Could not transmit MDFe: Document %1</translation>
    </message>
    <message>
        <source>Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.</source>
        <translation>It has invoice(s) whose status is not Authorized, Cancelled or Contingency.</translation>
    </message>
    <message>
        <source>Atenção! Selecione um MDFe para prosseguir! </source>
        <translation>Warning! Select an MDFe to proceed! </translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido enviar MDFe em Digitação!</source>
        <translation>Warning! Only MDFe in Data Entry can be sent!</translation>
    </message>
    <message>
        <source>Utilize o botão resolver caso tenha MDFe em Processamento.</source>
        <translation>Use the resolve button if you have MDFe in Processing.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido resolver MDFe em Processamento!</source>
        <translation>Warning! Only MDFe in Processing can be resolved!</translation>
    </message>
    <message>
        <source>Utilize o botão enviar caso tenha MDFe em Digitação.</source>
        <translation>Use the send button if you have MDFe in Data Entry.</translation>
    </message>
    <message>
        <source>Atenção! Informe o motivo da Contingência para prosseguir! </source>
        <translation>Warning! Provide the Contingency reason to proceed! </translation>
    </message>
    <message>
        <source>Atenção! Somente é possível utilizar o Resolve no modo Normal!</source>
        <translation>Warning! Resolve can only be used in Normal mode!</translation>
    </message>
    <message>
        <source>Deseja realmente Cancelar esta(s) MDFe(s)?</source>
        <translation>Do you really want to Cancel this/these MDFe(s)?</translation>
    </message>
    <message>
        <source>Não é permitido o cancelamento da(s) MDFe(s) </source>
        <translation>Cancellation is not allowed for MDFe(s) </translation>
    </message>
    <message>
        <source> pois somente é permitido o cancelamento de MDFe Autorizadas! </source>
        <translation> because only Authorized MDFe can be cancelled! </translation>
    </message>
    <message>
        <source>Atenção! Selecione uma MDFe para prosseguir! </source>
        <translation>Warning! Select an MDFe to proceed! </translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar uma MDFe na situação &quot;Autorizada&quot;!</source>
        <translation>Warning! An MDFe can only be cancelled when its status is &quot;Authorized&quot;!</translation>
    </message>
    <message>
        <source>Configurando Cancelamento...</source>
        <translation>Configuring Cancellation...</translation>
    </message>
    <message>
        <source>Carregando dados Cancelamento...</source>
        <translation>Loading Cancellation data...</translation>
    </message>
    <message>
        <source>Recebendo Retorno...</source>
        <translation>Receiving Response...</translation>
    </message>
    <message>
        <source>Deseja realmente Encerrar esta(s) MDFe(s)?</source>
        <translation>Do you really want to close this/these MDF-e(s) with SEFAZ, ending its trip?</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido encerrar uma MDFe na situação &quot;Autorizada&quot;!</source>
        <translation>Warning! An MDFe can only be closed when its status is &quot;Authorized&quot;!</translation>
    </message>
    <message>
        <source>Configurando Encerramento...</source>
        <translation>Configuring Closing...</translation>
    </message>
    <message>
        <source>Carregando dados Encerramento...</source>
        <translation>Loading Closing data...</translation>
    </message>
    <message>
        <source>Processando retorno...</source>
        <translation>Processing response...</translation>
    </message>
    <message>
        <source>Ocorreu um erro durante o Encerramento da MDFe.</source>
        <translation>An error occurred while Closing the MDFe.</translation>
    </message>
    <message>
        <source>Verifique a mensagem destacada em vermelho no campo &quot;Progresso&quot; !</source>
        <translation>Check the message highlighted in red in the &quot;Progress&quot; field!</translation>
    </message>
    <message>
        <source>Configurando a Inserção do Condutor...</source>
        <translation>Configuring the Driver Insertion...</translation>
    </message>
    <message>
        <source>Condutor </source>
        <translation>Driver </translation>
    </message>
    <message>
        <source>não localizado...</source>
        <translation>not found...</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação &quot;Autorizada&quot;!</source>
        <translation>Warning! A new driver can only be inserted into an MDFe whose status is &quot;Authorized&quot;!</translation>
    </message>
    <message>
        <source>Carregando dados Condutor...</source>
        <translation>Loading Driver data...</translation>
    </message>
    <message>
        <source>Deseja reenviar o email da MDFe?</source>
        <translation>Do you want to resend the MDFe email?</translation>
    </message>
    <message>
        <source>Para a(s) mdfe(s) </source>
        <translation>For the mdfe(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes Autorizadas ou Canceladas! </source>
        <translation> selected, sending email is not allowed! Only e-mails of Authorized or Cancelled MDFes can be sent! </translation>
    </message>
    <message>
        <source>Envio de Manifesto Eletrônico de Documentos Fiscais</source>
        <translation>Electronic Tax Document Manifest Delivery</translation>
    </message>
    <message>
        <source>Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais</source>
        <translation>Attached are the XML and PDF of the Electronic Tax Document Manifest</translation>
    </message>
    <message>
        <source>Configurando envio de email...</source>
        <translation>Configuring email sending...</translation>
    </message>
    <message>
        <source>Carregando parâmetros...</source>
        <translation>Loading parameters...</translation>
    </message>
    <message>
        <source>Enviando email...</source>
        <translation>Sending email...</translation>
    </message>
    <message>
        <source>Recuperando retorno...</source>
        <translation>Retrieving response...</translation>
    </message>
    <message>
        <source>! MDFe: </source>
        <translation>! MDFe: </translation>
    </message>
    <message>
        <source> ! Destinatário :</source>
        <translation> ! Recipient :</translation>
    </message>
    <message>
        <source>O(s) MDFe(s) </source>
        <translation>The MDFe(s) </translation>
    </message>
    <message>
        <source> selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados ou Cancelados! </source>
        <translation> selected cannot be exported! Only XML of Authorized or Cancelled MDFes can be exported! </translation>
    </message>
    <message>
        <source>Recuperando XML</source>
        <translation>Retrieving XML</translation>
    </message>
    <message>
        <source>Problemas ao exportar XML!</source>
        <translation>Problems exporting XML!</translation>
    </message>
    <message>
        <source>Selecione um mdfe para prosseguir!</source>
        <translation>Select an mdfe to proceed!</translation>
    </message>
    <message>
        <source>Somente é permitido alterar observações de MDFe em digitaçao!</source>
        <translation>Notes can only be changed for MDFe in data entry!</translation>
    </message>
    <message>
        <source>Solicitando alteração de modo ...</source>
        <translation>Requesting mode change ...</translation>
    </message>
    <message>
        <source>recuperando retorno ...</source>
        <translation>retrieving response ...</translation>
    </message>
    <message>
        <source>Modo de Emissão alterado com sucesso para Contingência </source>
        <translation>Issue Mode successfully changed to Contingency </translation>
    </message>
    <message>
        <source>Informe o Motivo da Contingência.</source>
        <translation>Provide the Contingency Reason.</translation>
    </message>
    <message>
        <source>Modo de Emissão alterado com sucesso para Normal</source>
        <translation>Issue Mode successfully changed to Normal</translation>
    </message>
    <message>
        <source>Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!</source>
        <translation>Problems changing Mode! Check the message in red in the Progress field!</translation>
    </message>
    <message>
        <source>Mod</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Esp</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Trip</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Tipo Cte</source>
        <translation>Cte Type</translation>
    </message>
    <message>
        <source>Cat</source>
        <translation>Cat</translation>
    </message>
    <message>
        <source>Averbação</source>
        <translation>Endorsement</translation>
    </message>
    <message>
        <source>Sit</source>
        <translation>Sts</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Consignee</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Created By</translation>
    </message>
    <message>
        <source>Chave Acesso</source>
        <translation>Access Key</translation>
    </message>
    <message>
        <source>Averbar Seguro</source>
        <translation>Endorse Insurance</translation>
    </message>
    <message>
        <source>Desfazer Manifestação</source>
        <translation>Undo Manifest</translation>
    </message>
    <message>
        <source>Nenhum documento eletrônico a ser gerenciado</source>
        <translation>No electronic document to manage</translation>
    </message>
    <message>
        <source>Homologação</source>
        <translation>Homologation</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Selecione um conhecimento para prosseguir!</source>
        <translation>Select a freight bill to go on!</translation>
    </message>
    <message>
        <source>Somente é permitido alterar observações de conhecimento de transporte em digitaçao!</source>
        <translation>Observations can only be changed on freight bills in data entry!</translation>
    </message>
    <message>
        <source>Atenção! Selecione um CTe para prosseguir! </source>
        <translation>Attention! Select a CTe to go on! </translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido enviar CTe fechado e em Digitação!</source>
        <translation>Attention! Only closed CTe in data entry can be sent!</translation>
    </message>
    <message>
        <source>Utilize o botão resolver caso tenha CTe em Processamento.</source>
        <translation>Use the resolve button for CTe in Processing.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido resolver CTe em Processamento!</source>
        <translation>Attention! Only CTe in Processing can be resolved!</translation>
    </message>
    <message>
        <source>Utilize o botão enviar caso tenha CTe em Digitação.</source>
        <translation>Use the send button for CTe in data entry.</translation>
    </message>
    <message>
        <source>Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!</source>
        <translation>Attention! The CTe(s) have NFe(s) not yet Authorised!</translation>
    </message>
    <message>
        <source>Verifique: </source>
        <translation>Check: </translation>
    </message>
    <message>
        <source>Modo de Emissão alterado com sucesso para </source>
        <translation>Emission Mode successfully changed to </translation>
    </message>
    <message>
        <source>Não foi possível imprimir: nenhuma impressora aceitou o documento. O arquivo foi gravado em: </source>
        <translation>Could not print: no printer accepted the document. The file was saved in: </translation>
    </message>
    <message>
        <source>Atenção! &quot;Não poder ser efetuada a Averbação do Documento Fiscal&quot;! Processo sem Controle.</source>
        <translation>Attention! &quot;The Tax Document Endorsement cannot be carried out&quot;! Process without Control.</translation>
    </message>
    <message>
        <source>Iniciando processo de Averbação Seguro CTe...</source>
        <translation>Starting CTe insurance endorsement...</translation>
    </message>
    <message>
        <source>Cancelamento Averbação</source>
        <translation>Endorsement Cancellation</translation>
    </message>
    <message>
        <source>Averbado</source>
        <translation>Endorsed</translation>
    </message>
    <message>
        <source>Averbação Seguro. CTe </source>
        <translation>Insurance Endorsement. CTe </translation>
    </message>
    <message>
        <source> com Sucesso! Protocolo Averbação: </source>
        <translation> Successfully! Endorsement Protocol: </translation>
    </message>
    <message>
        <source>. Erro: </source>
        <translation>. Error: </translation>
    </message>
    <message>
        <source> Averbado com Sucesso! Protocolo Averbação: </source>
        <translation> Endorsed Successfully! Endorsement Protocol: </translation>
    </message>
    <message>
        <source>Deseja realmente Cancelar esta(s) CTe(s)?</source>
        <translation>Do you really want to Cancel this/these CTe(s)?</translation>
    </message>
    <message>
        <source>Não é permitido o cancelamento da(s) CTe(s) </source>
        <translation>Cancelling CTe(s) </translation>
    </message>
    <message>
        <source> pois somente é permitido o cancelamento de CTe Autorizadas! </source>
        <translation> is not allowed, as only Authorised CTe may be cancelled! </translation>
    </message>
    <message>
        <source>Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada transmitida em Contigência SCAN </source>
        <translation>Attention! To go on, change the emission mode to SCAN, as a selected CTe was transmitted in SCAN Contingency </translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar uma CTe na situação &quot;Autorizada&quot;!</source>
        <translation>Attention! Only a CTe in the &quot;Authorised&quot; status may be cancelled!</translation>
    </message>
    <message>
        <source>Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação &quot;</source>
        <translation>Attention! The CTe cannot be cancelled as it is linked to an MDFe whose status is &quot;</translation>
    </message>
    <message>
        <source>Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a baixa do Titulo se quiser continuar o Cancelamento!&quot;</source>
        <translation>Attention! The CTe cannot be cancelled as a receivable title was settled. Please cancel the Title settlement to go on with the Cancellation!&quot;</translation>
    </message>
    <message>
        <source>Ocorreu um erro durante o cancelamento da CTe.</source>
        <translation>An error occurred while cancelling the CTe.</translation>
    </message>
    <message>
        <source>Erro na Digitação da Nota Fiscal</source>
        <translation>Error typing the Invoice</translation>
    </message>
    <message>
        <source>Para a(s) cte(s) </source>
        <translation>For the cte(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes Autorizadas ou Canceladas! </source>
        <translation> selected, sending e-mail is not allowed! E-mail may only be sent for Authorised or Cancelled CTes! </translation>
    </message>
    <message>
        <source>Envio de Conhecimento Transporte Eletrônico CT-e: </source>
        <translation>Electronic Bill of Lading CT-e: </translation>
    </message>
    <message>
        <source>Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico</source>
        <translation>Attached are the XML and the PDF of the Electronic Bill of Lading</translation>
    </message>
    <message>
        <source>Não existe email cadastrado para destinatário: </source>
        <translation>No e-mail registered for recipient: </translation>
    </message>
    <message>
        <source>, cte :</source>
        <translation>, cte :</translation>
    </message>
    <message>
        <source>! CTe: </source>
        <translation>! CTe: </translation>
    </message>
    <message>
        <source>Deseja reenviar o email da CTe?</source>
        <translation>Do you want to resend the CTe e-mail?</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Documento:</source>
        <translation>Document:</translation>
    </message>
    <message>
        <source>Situação:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Modo:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Destinatário:</source>
        <translation>Recipient:</translation>
    </message>
    <message>
        <source>Valor Total:</source>
        <translation>Total Value:</translation>
    </message>
    <message>
        <source>Chave de Acesso:</source>
        <translation>Access Key:</translation>
    </message>
    <message>
        <source>Protocolo:</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancellation</translation>
    </message>
    <message>
        <source>Formulário</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Selecione uma nota para prosseguir!</source>
        <translation>Select an invoice to continue!</translation>
    </message>
    <message>
        <source>Somente é permitido alterar observações de notas fiscais em digitaçao!</source>
        <translation>Observations may only be changed on invoices in data entry!</translation>
    </message>
    <message>
        <source>Copiar Chave Acesso</source>
        <translation>Copy Access Key</translation>
    </message>
    <message>
        <source>Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!</source>
        <translation>Please select and send the Entry Invoice first and then the Return Invoice!</translation>
    </message>
    <message>
        <source>Resolvendo NFe...</source>
        <translation>Resolving NF-e...</translation>
    </message>
    <message>
        <source>NFe Resolvida!!</source>
        <translation>NF-e Resolved!!</translation>
    </message>
    <message>
        <source>Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia %1 para o ambiente de %2.</source>
        <translation>Attention! Payment Method Codes (16, 17, 18 and 19) are only valid from %1 on for the %2 environment.</translation>
    </message>
    <message>
        <source>Deseja realmente Cancelar esta(s) NFe(s)?</source>
        <translation>Do you really want to cancel this/these NF-e?</translation>
    </message>
    <message>
        <source>Nota fiscal [%1] <byte value="xd"/>contem Ocorrencia de Devolução não podendo ser cancelada!</source>
        <translation>Invoice [%1] <byte value="xd"/>has a Return Occurrence and cannot be cancelled!</translation>
    </message>
    <message>
        <source>Não é permitido o cancelamento da(s) nota(s) </source>
        <translation>Cancelling the invoice(s) </translation>
    </message>
    <message>
        <source> pois somente é permitido o cancelamento de notas fiscais Autorizadas! </source>
        <translation> is not allowed, as only Authorised invoices may be cancelled! </translation>
    </message>
    <message>
        <source>Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em Contigência SCAN </source>
        <translation>Attention! To go on, change the emission mode to SCAN, as a selected NF-e was transmitted in SCAN Contingency </translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. Caso seja necessário reabra a apuração.!</source>
        <translation>Attention! Operation not allowed, the Slaughter Date is closed in the SIGSIF Slaughter Map calculation. Reopen the calculation if needed.!</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de prosseguir com o cancelamento.</source>
        <translation>Attention! Operation not allowed, the selected Settlement Entry Invoice(s) have ICMS Collection Guide(s) linked. All ICMS Collection Guides must be deleted before going on with the cancellation.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação &quot;Autorizada&quot;!</source>
        <translation>Attention! Only an electronic invoice in the status &quot;Authorised&quot; may be cancelled!</translation>
    </message>
    <message>
        <source>Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a situação &quot;</source>
        <translation>Attention! The Invoice cannot be cancelled as it is linked to an MDF-e in the status &quot;</translation>
    </message>
    <message>
        <source>Cancelamento de NFSe feito com sucesso!</source>
        <translation>NFS-e cancelled successfully!</translation>
    </message>
    <message>
        <source>Ocorreu um erro durante o cancelamento da NFe.</source>
        <translation>An error occurred while cancelling the NF-e.</translation>
    </message>
    <message>
        <source>Segue abaixo o erro retornado.</source>
        <translation>The error returned follows.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação &quot;Impressa&quot;!</source>
        <translation>Attention! Only an electronic invoice in the status &quot;Printed&quot; may be cancelled!</translation>
    </message>
    <message>
        <source>Ocorreu um erro durante o cancelamento da Nota.</source>
        <translation>An error occurred while cancelling the Invoice.</translation>
    </message>
    <message>
        <source>Verifique a mensagem destacada em vermelho no campo &quot;&quot;Progresso&quot;&quot; !</source>
        <translation>Check the message highlighted in red in the &quot;&quot;Progress&quot;&quot; field!</translation>
    </message>
    <message>
        <source>Deseja reenviar o email da nota Fiscal eletrônica?</source>
        <translation>Do you want to send the electronic invoice e-mail again?</translation>
    </message>
    <message>
        <source>Deseja reenviar o email dos boletos das nota Fiscal eletrônica?</source>
        <translation>Do you want to send the bank slips e-mail of the electronic invoices again?</translation>
    </message>
    <message>
        <source>Para a(s) nota(s) </source>
        <translation>For the invoice(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas fiscais Autorizadas ou Canceladas! </source>
        <translation> selected, sending e-mail is not allowed! Only Authorised or Cancelled invoices may be e-mailed! </translation>
    </message>
    <message>
        <source>NOTA FISCAL ELETRÔNICA : </source>
        <translation>ELECTRONIC INVOICE : </translation>
    </message>
    <message>
        <source>Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica</source>
        <translation>The XML and the PDF of the Electronic Invoice are attached</translation>
    </message>
    <message>
        <source>Não  existe email cadastrado para destinatário: </source>
        <translation>There  is no e-mail registered for the recipient: </translation>
    </message>
    <message>
        <source>, nota :</source>
        <translation>, invoice :</translation>
    </message>
    <message>
        <source>! Nota: </source>
        <translation>! Invoice: </translation>
    </message>
    <message>
        <source>Nenhum Documento Selecionado para ser Impresso!</source>
        <translation>No document selected to be printed!</translation>
    </message>
    <message>
        <source>O CT-e %1 Não esta com situação Autorizada! Por favor Verifique.</source>
        <translation>CT-e %1 is not in Authorised status! Please check.</translation>
    </message>
    <message>
        <source>Reimpressão de Carta frete</source>
        <translation>Freight letter reprint</translation>
    </message>
    <message>
        <source>Carta Frete  Nº [%1] já impressa.<byte value="xd"/>Deseja reimprimir?</source>
        <translation>Freight letter  No. [%1] already printed.<byte value="xd"/>Do you want to reprint it?</translation>
    </message>
    <message>
        <source>Modo Rascunho.</source>
        <translation>Draft mode.</translation>
    </message>
    <message>
        <source>Não foi Encontrado Dados para a Impressão!</source>
        <translation>No data was found to print!</translation>
    </message>
    <message>
        <source>Nenhum Documento Selecionado para Impressão do Comprovante!</source>
        <translation>No document selected to print the receipt!</translation>
    </message>
    <message>
        <source>Não é permitido a impressão dos Documentos da(s) nota(s) %1 pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! </source>
        <translation>The documents of invoice(s) %1 may not be printed: only documents of invoices that are authorised or issued in contingency may be printed! </translation>
    </message>
    <message>
        <source>Não foi possível executar a impressão da(s) duplicata(s)!</source>
        <translation>The trade bill(s) could not be printed!</translation>
    </message>
    <message>
        <source>Layout de Duplicata (%1) não homologado para o eDoc! Verifique os parametros de configuração do sistema.</source>
        <translation>Trade-bill layout (%1) is not approved for the eDoc! Check the system configuration parameters.</translation>
    </message>
    <message>
        <source>Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no programa de Títulos a Receber.</source>
        <translation>The receivable titles are settled! To reprint the bank slips use the Receivable Titles program directly.</translation>
    </message>
    <message>
        <source>Os Documentos %1 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!</source>
        <translation>Documents %1 will not be printed because they are not Authorised, Cancelled or Denied!</translation>
    </message>
    <message>
        <source>Nenhum documento carregado no Gerenciador e-Doc.</source>
        <translation>No document loaded in the e-Doc Manager.</translation>
    </message>
    <message>
        <source>Iniciando o envio do XML da Viagem... Romaneio: </source>
        <translation>Starting the trip XML send... Load list: </translation>
    </message>
    <message>
        <source>Envio do XML Concluído!</source>
        <translation>XML send completed!</translation>
    </message>
    <message>
        <source>Erro: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Falha ao enviar o XML da Viagem Monitoramento do Romaneio: </source>
        <translation>Failed to send the monitoring trip XML of load list: </translation>
    </message>
    <message>
        <source>Iniciando o cancelamento da Integração da Viagem...</source>
        <translation>Starting the cancellation of the trip integration...</translation>
    </message>
    <message>
        <source>Integração Viagem Cancelada! </source>
        <translation>Trip integration cancelled! </translation>
    </message>
    <message>
        <source>Confirma o envio do XML Viagem para Monitoramento?</source>
        <translation>Confirm sending the trip XML to monitoring?</translation>
    </message>
    <message>
        <source>Iniciando o envio do XML da Safe Trace... Romaneio: </source>
        <translation>Starting the Safe Trace XML send... Load list: </translation>
    </message>
    <message>
        <source>Iniciando Integração Trafegus</source>
        <translation>Starting Trafegus integration</translation>
    </message>
    <message>
        <source>Janela de integração do monitoramento de viagens não instalada neste módulo.</source>
        <translation>Trip-monitoring integration window not installed in this module.</translation>
    </message>
    <message>
        <source>Envio da Integração da Viagem Concluída!</source>
        <translation>Trip integration send completed!</translation>
    </message>
    <message>
        <source>Falha ao enviar o integração da Viagem Monitoramento do Romaneio: </source>
        <translation>Failed to send the monitoring trip integration of load list: </translation>
    </message>
    <message>
        <source>Selecione um MDFe para processeguir!</source>
        <translation>Select an MDF-e to proceed!</translation>
    </message>
    <message>
        <source>Selecione um CTe para prosseguir!</source>
        <translation>Select a CT-e to proceed!</translation>
    </message>
    <message>
        <source>Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!</source>
        <translation>Invoicing can only be undone for MDF-e in data entry!</translation>
    </message>
    <message>
        <source>Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!</source>
        <translation>Invoicing can only be undone for CT-e in data entry!</translation>
    </message>
    <message>
        <source>Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!</source>
        <translation>Invoicing can only be undone for invoices in data entry!</translation>
    </message>
    <message>
        <source>Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?</source>
        <translation>Undo the invoicing of the selected invoice(s)?</translation>
    </message>
    <message>
        <source>Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?</source>
        <translation>Attention! This load list has re-delivery orders that were not selected. Continue?</translation>
    </message>
    <message>
        <source>Processamento Concluído!</source>
        <translation>Processing completed!</translation>
    </message>
    <message>
        <source>Erro ao comunicar com o WebHooks </source>
        <translation>Error communicating with the WebHooks </translation>
    </message>
    <message>
        <source>Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?</source>
        <translation>Undo the invoicing of the selected CT-e?</translation>
    </message>
    <message>
        <source>Mod.</source>
        <translation>Mod.</translation>
    </message>
    <message>
        <source>Esp.</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Para a(s) NFSe(s) </source>
        <translation>For the NFS-e(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de NFSes Autorizadas ou Canceladas! </source>
        <translation> selected, e-mail is not allowed! Only authorised or cancelled NFS-e may be e-mailed! </translation>
    </message>
    <message>
        <source>Atenção! Selecione uma NFS-e para prosseguir! </source>
        <translation>Attention! Select an NFS-e to go on! </translation>
    </message>
    <message>
        <source>Deseja reenviar o email da NFS-e?</source>
        <translation>Resend the NFS-e e-mail?</translation>
    </message>
    <message>
        <source>Envio de Nota de Serviço Eletronica - </source>
        <translation>Electronic service invoice - </translation>
    </message>
    <message>
        <source>Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: </source>
        <translation>Attached are the XML and PDF of the electronic service invoice, document number: </translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Comprovante</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <source>Atenção! Envio não permitido, selecione no máximo 50 Notas</source>
        <translation>Attention! Not allowed, select at most 50 invoices</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido imprimir Notas em Digitação!</source>
        <translation>Attention! Only invoices in data entry can be printed!</translation>
    </message>
    <message>
        <source>Formulário de Confirmação</source>
        <translation>Confirmation Form</translation>
    </message>
    <message>
        <source>Layout não cadastrado na Categoria </source>
        <translation>No layout registered for the Category </translation>
    </message>
    <message>
        <source>! Por favor, verifique!</source>
        <translation>! Please check!</translation>
    </message>
    <message>
        <source>Nota %1: </source>
        <translation>Invoice %1: </translation>
    </message>
    <message>
        <source>Deseja realmente Cancelar esta(s) Nota(s)?</source>
        <translation>Do you really want to cancel these invoice(s)?</translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da Nota para Impressa! </source>
        <translation>Problems setting the invoice&apos;s status to Printed! </translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Reentrega</source>
        <translation>Re-delivery</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movement</translation>
    </message>
    <message>
        <source>Esp. Cob</source>
        <translation>Coll. type</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Access Key</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Load List</translation>
    </message>
    <message>
        <source>Desfazer Faturamento</source>
        <translation>Undo Invoicing</translation>
    </message>
    <message>
        <source>Exporta Excel</source>
        <translation>Export Excel</translation>
    </message>
    <message>
        <source>Exportar para Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>Deseja selecionar apenas as 50 primeiras NFe´s ?</source>
        <translation>Do you want to select only the first 50 NF-e?</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros Comerciais aba Faturamento. Verifique!</source>
        <translation>The Term of Commitment document must be set in the Commercial Parameters, Invoicing tab. Please check!</translation>
    </message>
    <message>
        <source>Enviando e-mail para Transportadora ...</source>
        <translation>Sending e-mail to the Carrier ...</translation>
    </message>
    <message>
        <source>Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário</source>
        <translation>Error sending e-mail. Check the Sender and/or Recipient data</translation>
    </message>
    <message>
        <source>E-mail do Romaneio (</source>
        <translation>E-mail of Load List (</translation>
    </message>
    <message>
        <source>) enviado para Transportadora (</source>
        <translation>) sent to Carrier (</translation>
    </message>
    <message>
        <source>Nenhum e-mail da Transportadora (</source>
        <translation>No e-mail of Carrier (</translation>
    </message>
    <message>
        <source>) configurado!</source>
        <translation>) configured!</translation>
    </message>
    <message>
        <source>Texto de E-mail da Transportadora (</source>
        <translation>E-mail Text of Carrier (</translation>
    </message>
    <message>
        <source>) não configurado!</source>
        <translation>) not configured!</translation>
    </message>
    <message>
        <source>Envio de email para Transportadora finalizado.</source>
        <translation>E-mail to the Carrier finished.</translation>
    </message>
    <message>
        <source>Arquivo Expedição não enviado porque o Layout </source>
        <translation>Expedition File not sent because the Layout </translation>
    </message>
    <message>
        <source> parametrizado nas Preferências do Cliente </source>
        <translation> set in the Preferences of Client </translation>
    </message>
    <message>
        <source> não está Ativo.</source>
        <translation> is not Active.</translation>
    </message>
    <message>
        <source> não é do tipo Expedição.</source>
        <translation> is not of the Expedition kind.</translation>
    </message>
    <message>
        <source>Configurando Layout Da Expedição para envio de email...</source>
        <translation>Setting up the Expedition Layout for e-mail...</translation>
    </message>
    <message>
        <source>Envio de email com o Layout da Expedição finalizado.</source>
        <translation>E-mail with the Expedition Layout finished.</translation>
    </message>
    <message>
        <source>Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado possui o campo </source>
        <translation>This client is set to receive the Expedition file by e-mail and the configured Layout has the field </translation>
    </message>
    <message>
        <source> com problema de formato.</source>
        <translation> with a format problem.</translation>
    </message>
    <message>
        <source> Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! </source>
        <translation> Please check the Expedition/Reception File Layout register! </translation>
    </message>
    <message>
        <source>Campo inexistente: </source>
        <translation>Field not found: </translation>
    </message>
    <message>
        <source>Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para envio do Arquivo por E-mail!</source>
        <translation>The Expedition Layout File was not built, as there are no reader Expedition data to send by e-mail!</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo </source>
        <translation>Could not write the file </translation>
    </message>
    <message>
        <source>Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do documento </source>
        <translation>This client has no e-mail set in the entity register to receive the document </translation>
    </message>
    <message>
        <source>Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!</source>
        <translation>The Expedition file could not be sent by e-mail, because the Auto Text is not configured! Please check the Commercial Parameters, Invoicing / Expedition File tab!</translation>
    </message>
    <message>
        <source>ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: </source>
        <translation>an error occurred and the Expedition Layout could not be put into the Notification. Check: </translation>
    </message>
    <message>
        <source>Iniciando geração e envio dos Boletos...</source>
        <translation>Starting generation and sending of the bank slips...</translation>
    </message>
    <message>
        <source>Geração dos Boletos Concluída...</source>
        <translation>Bank slip generation finished...</translation>
    </message>
    <message>
        <source>Falha no Envio dos Boletos!</source>
        <translation>Failure sending the bank slips!</translation>
    </message>
    <message>
        <source>Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...</source>
        <translation>Registering bank slips with PlugBoleto. Please wait...</translation>
    </message>
    <message>
        <source>Não foi possível gerar o nosso número do título %1: %2</source>
        <translation>Could not generate the bank number of title %1: %2</translation>
    </message>
    <message>
        <source>Integração Vendas Cartão - Consultando Pagamento ...</source>
        <translation>Card Sales Integration - Querying Payment ...</translation>
    </message>
    <message>
        <source>A Pré Autorização do Cartão de Crédito do Pedido %1 expirou!</source>
        <translation>The credit card pre-authorisation of order %1 has expired!</translation>
    </message>
    <message>
        <source>A Pré Autorização do Cartão de Crédito do Pedido %1 está com status (%2)</source>
        <translation>The credit card pre-authorisation of order %1 has status (%2)</translation>
    </message>
    <message>
        <source>O Valor da Nota Fiscal (%1) ultrapassa o valor Pré Autorizado no Cartão de Crédito (%2)</source>
        <translation>The invoice value (%1) exceeds the value pre-authorised on the credit card (%2)</translation>
    </message>
    <message>
        <source>Integração Vendas Cartão - Atualizando valor da transação ...</source>
        <translation>Card Sales Integration - Updating transaction value ...</translation>
    </message>
    <message>
        <source>Integração Vendas Cartão - Transação OK</source>
        <translation>Card Sales Integration - Transaction OK</translation>
    </message>
    <message>
        <source>Supplier Pay - Validando Pré-Autorizações...</source>
        <translation>Supplier Pay - Validating Pre-Authorisations...</translation>
    </message>
    <message>
        <source>Supplier Pay - Pré-Autorizações - Ok</source>
        <translation>Supplier Pay - Pre-Authorisations - Ok</translation>
    </message>
    <message>
        <source>Supplier Pay - Enviando Faturamento ...</source>
        <translation>Supplier Pay - Sending Billing ...</translation>
    </message>
    <message>
        <source>Supplier Pay - Faturamento OK</source>
        <translation>Supplier Pay - Billing OK</translation>
    </message>
    <message>
        <source>Supplier Pay - Solicitando Boletos ...</source>
        <translation>Supplier Pay - Requesting Bank Slips ...</translation>
    </message>
    <message>
        <source>Supplier Pay - Boletos Ok</source>
        <translation>Supplier Pay - Bank Slips Ok</translation>
    </message>
    <message>
        <source>Supplier Pay - Solicitando Cancelamento ...</source>
        <translation>Supplier Pay - Requesting Cancellation ...</translation>
    </message>
    <message>
        <source>Supplier Pay - Cancelamento Ok</source>
        <translation>Supplier Pay - Cancellation Ok</translation>
    </message>
    <message>
        <source>Problemas ao alterar Modo!<byte value="xd"/></source>
        <translation>Problems changing Mode!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a NFe em digitação<byte value="xd"/></source>
        <translation>Problems setting the NF-e to data entry<byte value="xd"/></translation>
    </message>
    <message>
        <source>o cancelamento da averbação do CT-e %1</source>
        <translation>the cancellation of the insurance endorsement of CT-e %1</translation>
    </message>
    <message>
        <source>a averbação do CT-e %1</source>
        <translation>the insurance endorsement of CT-e %1</translation>
    </message>
    <message>
        <source>no portal de averbação da seguradora</source>
        <translation>on the insurer&apos;s endorsement portal</translation>
    </message>
    <message>
        <source>CTe(s)</source>
        <translation>CT-e(s)</translation>
    </message>
    <message>
        <source>MDFe(s)</source>
        <translation>MDF-e(s)</translation>
    </message>
    <message>
        <source>NFe(s)</source>
        <translation>NF-e(s)</translation>
    </message>
    <message>
        <source>Nota(s)</source>
        <translation>Invoice(s)</translation>
    </message>
    <message>
        <source>Atenção! Esta operação age somente sobre a NFSe da linha atual (%1), e há outra(s) NFSe(s) marcada(s) (%2)! Para prosseguir, deixe marcada somente a NFSe da linha atual ou desmarque todas.</source>
        <translation>Attention! This operation acts only on the NFS-e of the current row (%1), and other NFS-e(s) are ticked (%2)! To go on, leave only the current row&apos;s NFS-e ticked or untick them all.</translation>
    </message>
    <message>
        <source>NFSe(s)</source>
        <translation>NFS-e(s)</translation>
    </message>
    <message>
        <source>Somente a NFSe da linha atual será cancelada; a(s) NFSe(s) marcada(s) %1 não.</source>
        <translation>Only the NFS-e of the current row will be cancelled; the ticked NFS-e(s) %1 will not.</translation>
    </message>
    <message>
        <source>MDFe</source>
        <translation>MDFe</translation>
    </message>
    <message>
        <source>Tipo MDFe</source>
        <translation>MDF-e type</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Issuer</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>License Plate</translation>
    </message>
    <message>
        <source>Valor Carga</source>
        <translation>Cargo value</translation>
    </message>
    <message>
        <source>Qtd Doc.</source>
        <translation>Doc. qty</translation>
    </message>
    <message>
        <source>Usuário Cancelamento</source>
        <translation>Cancelled by</translation>
    </message>
    <message>
        <source>Data Cancelamento</source>
        <translation>Cancellation date</translation>
    </message>
    <message>
        <source>NFe</source>
        <translation>NFe</translation>
    </message>
    <message>
        <source>CTe</source>
        <translation>CTe</translation>
    </message>
    <message>
        <source>NFSe</source>
        <translation>NFS-e</translation>
    </message>
    <message>
        <source>Ordem de Compra</source>
        <translation>Purchase Order</translation>
    </message>
    <message>
        <source> DFe </source>
        <translation> DFe </translation>
    </message>
    <message>
        <source>Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! </source>
        <translation>Attention! The e-Doc manager found problems with this NF-e! Check! </translation>
    </message>
    <message>
        <source>Contingência</source>
        <translation>Contingency</translation>
    </message>
    <message>
        <source> (Desabilitado)</source>
        <translation> (Disabled)</translation>
    </message>
    <message>
        <source>ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!</source>
        <translation>ATTENTION! Only an invoice that is not cancelled can be previewed!</translation>
    </message>
    <message>
        <source>Operação não permitida! A Data de Faturamento escolhida não foi aberta! </source>
        <translation>Operation not allowed! The chosen billing date was not opened! </translation>
    </message>
    <message>
        <source>Operação não permitida! A Data de Faturamento escolhida está Fechada! </source>
        <translation>Operation not allowed! The chosen billing date is closed! </translation>
    </message>
    <message>
        <source>Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela principal! (Data Saída Nota: </source>
        <translation>Operation not allowed! The selected invoice does not belong to the billing date chosen on the main screen! (Invoice&apos;s dispatch date: </translation>
    </message>
    <message>
        <source> Data de Faturamento: </source>
        <translation> Billing date: </translation>
    </message>
    <message>
        <source>A Data Movimento </source>
        <translation>The movement date </translation>
    </message>
    <message>
        <source> maior que a Data do Faturamento </source>
        <translation> later than the billing date </translation>
    </message>
    <message>
        <source>Atenção! Envio não permitido, selecione no máximo 50 NFe´s</source>
        <translation>Attention! Send not allowed, select at most 50 NF-e</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido enviar NFe em Digitação!<byte value="xd"/>Utilize o botão resolver caso tenha NFe em Processamento.</source>
        <translation>Attention! Only NF-e in typing can be sent!<byte value="xd"/>Use the Resolve button for NF-e in processing.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido resolver NFe em Processamento!<byte value="xd"/>Utilize o botão enviar caso tenha NFe em Digitação.</source>
        <translation>Attention! Only NF-e in processing can be resolved!<byte value="xd"/>Use the Send button for NF-e in typing.</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Outgoing</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Incoming</translation>
    </message>
</context>
<context>
    <name>TF_eDocCancelamento</name>
    <message>
        <source>Cancelamento</source>
        <translation>Cancellation</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma os dados</source>
        <translation>Confirms the data</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Closes the screen</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Desistência da Venda</source>
        <translation>Sale Withdrawal</translation>
    </message>
    <message>
        <source>Novo Faturamento</source>
        <translation>New Billing</translation>
    </message>
    <message>
        <source>Recepção Física</source>
        <translation>Physical Receipt</translation>
    </message>
    <message>
        <source>Pedido Destino</source>
        <translation>Target Order</translation>
    </message>
    <message>
        <source>Transferir Expedição</source>
        <translation>Transfer Shipment</translation>
    </message>
    <message>
        <source>Transferir Expedição do Pedido Origem para o Pedido Destino</source>
        <translation>Transfer Shipment from the Source Order to the Target Order</translation>
    </message>
    <message>
        <source>Realizou Transferência dos Produtos Expedidos</source>
        <translation>Transferred the Shipped Products</translation>
    </message>
    <message>
        <source> Documentos com Leitor </source>
        <translation> Documents with Reader </translation>
    </message>
    <message>
        <source>A justificativa deve conter mais de 15 caracteres!</source>
        <translation>The justification must contain more than 15 characters!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!</source>
        <translation>WARNING! Provide the Cancellation Reason. Please check!</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Transferência Expedição</source>
        <translation>Shipment Transfer</translation>
    </message>
    <message>
        <source>Documento Nº </source>
        <translation>Document No. </translation>
    </message>
    <message>
        <source>, não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!</source>
        <translation>, the Invoice cannot be cancelled because the Physical Reception given was not Closed! Please check!</translation>
    </message>
    <message>
        <source>Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!</source>
        <translation>The Invoice cannot be cancelled because the Physical Reception given was not Closed! Please check!</translation>
    </message>
    <message>
        <source>Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na situação de Aprovado! Por favor, verifique!</source>
        <translation>The Invoice cannot be cancelled because the Order given is not valid, has no Load List or is not Approved! Please check!</translation>
    </message>
    <message>
        <source>Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, verifique!</source>
        <translation>The Invoice cannot be cancelled because the Order given has a Shipped Load List! Please check!</translation>
    </message>
    <message>
        <source>Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!</source>
        <translation>The Invoice cannot be cancelled because the Order given has a shipment! Please check!</translation>
    </message>
    <message>
        <source>O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a transferência de produtos Expedidos manualmente! </source>
        <translation>The Destination Order given has Composite or Similar items and the Shipped products must be transferred by hand! </translation>
    </message>
    <message>
        <source>O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a transferência de produtos Expedidos manualmente!</source>
        <translation>The Destination Order given has Composite or Similar items and the Shipped products must be transferred by hand!</translation>
    </message>
    <message>
        <source>O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! </source>
        <translation>The Destination Order given cannot be the same as the Origin Order! </translation>
    </message>
    <message>
        <source>Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!</source>
        <translation>The Invoice cannot be cancelled because the Order given is already shipped! Please check!</translation>
    </message>
    <message>
        <source>A transferência de produtos expedidos não está disponível.</source>
        <translation>The transfer of shipped products is not available.</translation>
    </message>
    <message>
        <source>Transferência Concluída</source>
        <translation>Transfer Completed</translation>
    </message>
    <message>
        <source>Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em &quot;Transferência Expedição&quot;</source>
        <translation>The Cancellation cannot go on because shipment items are left to be transferred to the Destination Order! Please click &quot;Shipment Transfer&quot; again</translation>
    </message>
    <message>
        <source>ATENÇÃO!<byte value="xd"/>Para o motivo &quot;Desistência da Venda&quot; é obrigatório informar uma Recepção Física encerrada para Documento Nº </source>
        <translation>ATTENTION!<byte value="xd"/>For the motive &quot;Sale Withdrawal&quot; a closed Physical Reception must be given for Document No. </translation>
    </message>
    <message>
        <source> e a mesma se encontra sem preenchimento! Por favor, verifique!</source>
        <translation> and it is not filled in! Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO!<byte value="xd"/>Para o motivo &quot;Novo Faturamento&quot; é obrigatório informar um Pedido de Destino para Documento Nº </source>
        <translation>ATTENTION!<byte value="xd"/>For the motive &quot;Re-billing&quot; a Destination Order must be given for Document No. </translation>
    </message>
    <message>
        <source> e o mesmo se encontra sem preenchimento! Por favor, verifique!</source>
        <translation> and it is not filled in! Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Para o motivo &quot;Desistência da Venda&quot; é obrigatório informar uma Recepção Física encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!</source>
        <translation>ATTENTION! For the motive &quot;Sale Withdrawal&quot; a closed Physical Reception must be given and it is not filled in! Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Para o motivo &quot;Novo Faturamento&quot; é obrigatório informar uma Pedido de Destino e o mesmo se encontra sem preenchimento! Por favor, verifique!</source>
        <translation>ATTENTION! For the motive &quot;Re-billing&quot; a Destination Order must be given and it is not filled in! Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO!<byte value="xd"/>Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em &quot;Transferência Expedição.</source>
        <translation>ATTENTION!<byte value="xd"/>The Cancellation cannot go on because shipment items are left to be transferred to the Destination Order! Please click &quot;Shipment Transfer&quot; again.</translation>
    </message>
    <message>
        <source>A justificativa deve conter no máximo 255 caracteres!</source>
        <translation>The justification must contain at most 255 characters!</translation>
    </message>
</context>
<context>
    <name>TF_eDocContingenciaEPEC</name>
    <message>
        <source>Mod.</source>
        <translation>Mod.</translation>
    </message>
    <message>
        <source>Esp.</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Serie </source>
        <translation>Series </translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Modo </source>
        <translation>Mode </translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Saída/Entrada</source>
        <translation>Exit/Entry</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Categoria </source>
        <translation>Category </translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Created by</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Access Key</translation>
    </message>
    <message>
        <source>Documentos em Contingência EPEC não Autorizados</source>
        <translation>EPEC Contingency Documents not Authorised</translation>
    </message>
    <message>
        <source>&amp;Transmitir</source>
        <translation>&amp;Transmit</translation>
    </message>
    <message>
        <source>Transmitir NFe</source>
        <translation>Transmit NF-e</translation>
    </message>
    <message>
        <source>&amp;Resolver</source>
        <translation>&amp;Resolve</translation>
    </message>
    <message>
        <source>Resolver NFe</source>
        <translation>Resolve NF-e</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Exporta Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Documentos Enviados:</source>
        <translation>Documents Sent:</translation>
    </message>
    <message>
        <source>Autorizados:</source>
        <translation>Authorised:</translation>
    </message>
    <message>
        <source>Com Erro:</source>
        <translation>With Errors:</translation>
    </message>
    <message>
        <source>Aguarde o processamento em vermelho</source>
        <translation>Wait for the processing in red</translation>
    </message>
    <message>
        <source>Processo Concluído</source>
        <translation>Process Completed</translation>
    </message>
</context>
<context>
    <name>TF_eDocImpressaoBoleto</name>
    <message>
        <source>Detalhe Nota Faturada</source>
        <translation>Invoiced Note Detail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Esta empresa não está com parâmetros de Notificação configurados.</source>
        <translation>This company has no Notification parameters configured.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.</source>
        <translation>WARNING! This company has no Notification parameters configured.</translation>
    </message>
    <message>
        <source>É necessário informar o email do remetente(Processo Notificação 1) para a NFe </source>
        <translation>The sender&apos;s e-mail (Notification Process 1) must be provided for NF-e </translation>
    </message>
    <message>
        <source> série </source>
        <translation> series </translation>
    </message>
    <message>
        <source>É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe </source>
        <translation>The recipient&apos;s e-mail (Financial group of the Entity&apos;s e-mails) must be provided for NF-e </translation>
    </message>
    <message>
        <source>&amp;Impressão</source>
        <translation>&amp;Print</translation>
    </message>
</context>
<context>
    <name>TF_eDocImpressaoDocumentos</name>
    <message>
        <source>Impressão de Documentos</source>
        <translation>Document printing</translation>
    </message>
    <message>
        <source>Contrato Prestação Serviço</source>
        <translation>Service contract</translation>
    </message>
    <message>
        <source>Declaração</source>
        <translation>Declaration</translation>
    </message>
    <message>
        <source>Carta Frete</source>
        <translation>Freight letter</translation>
    </message>
    <message>
        <source>Abastecimento Viagem</source>
        <translation>Trip fuelling</translation>
    </message>
    <message>
        <source>É Necessário Informar um Tipo de Documento!</source>
        <translation>A document type must be chosen!</translation>
    </message>
    <message>
        <source>O CT-e %1 Não esta com situação Autorizada! Por favor Verifique.</source>
        <translation>CT-e %1 is not authorised! Please check.</translation>
    </message>
    <message>
        <source>Problemas ao buscar o modelo. Verifique o cadastro de modelos!</source>
        <translation>Problems reading the model. Check the model register!</translation>
    </message>
    <message>
        <source>Processo Concluído!</source>
        <translation>Process completed!</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o OpenOffice.<byte value="xd"/>
Verifique se este software está instalado!</source>
        <translation>OpenOffice could not be started.<byte value="xd"/>
Check whether this software is installed!</translation>
    </message>
    <message>
        <source>Não existe nenhum Software necessário para visualizar o documento!<byte value="xd"/>Verifique a instalação do Microsoft Office ou OpenOffice</source>
        <translation>There is no software needed to view the document!<byte value="xd"/>Check the installation of Microsoft Office or OpenOffice</translation>
    </message>
    <message>
        <source>Não foi possível acessar o modelo do OpenOffice.<byte value="xd"/>
Verifique se existe layout do modelo cadastrado ou se o mesmo não está sendo visualizado!</source>
        <translation>The OpenOffice model could not be accessed.<byte value="xd"/>
Check whether the model&apos;s layout is registered or whether it is being viewed!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>.:: Aviso ::.</source>
        <translation>.:: Notice ::.</translation>
    </message>
</context>
<context>
    <name>TF_eDocObservacao</name>
    <message>
        <source>Observações</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s selecionadas.</source>
        <translation>Warning! More than one NFe is selected. This note will be applied to all selected NFe´s.</translation>
    </message>
    <message>
        <source>Cofirma a operação?</source>
        <translation>Confirm the operation?</translation>
    </message>
    <message>
        <source>Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s selecionadas.</source>
        <translation>Warning! More than one CTe is selected. This note will be applied to all selected CTe´s.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Problemas ao gravar Observações!</source>
        <translation>Problems saving Notes!</translation>
    </message>
</context>
<context>
    <name>TF_eDocSetaChaveNFSe</name>
    <message>
        <source>Informe Chave NFSe</source>
        <translation>Enter NFS-e key</translation>
    </message>
    <message>
        <source>NFSe</source>
        <translation>NFS-e</translation>
    </message>
    <message>
        <source>Informe Chave Consultada na Prefeitura</source>
        <translation>Enter the key consulted at the municipality</translation>
    </message>
    <message>
        <source>É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por algum motivo a prefeitura não retornou essa chave da nota que é composta por 8 letras separadas por um hifen, por exemplo: ABCD-XYZW</source>
        <translation>The key of the note consulted at the municipality must be entered by hand, since the municipality did not return it; it has 8 letters split by a hyphen, for example: ABCD-XYZW</translation>
    </message>
    <message>
        <source>Informe a chave!</source>
        <translation>Enter the key!</translation>
    </message>
    <message>
        <source>Ok, chave aplicada!</source>
        <translation>Ok, key applied!</translation>
    </message>
    <message>
        <source>A chave informada tem menos de 8 letras! A chave da nota é composta por 8 letras separadas por um hifen, por exemplo: ABCD-XYZW</source>
        <translation>The key entered has fewer than 8 letters! The note&apos;s key is made of 8 letters separated by a hyphen, for example: ABCD-XYZW</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao banco de dados do Manager eDoc para gravar a chave. Verifique as configurações EdocNFSe da instalação.</source>
        <translation>Could not connect to the eDoc Manager&apos;s database to store the key. Check the installation&apos;s EdocNFSe settings.</translation>
    </message>
    <message>
        <source>Não foi possível gravar a chave no banco de dados do Manager eDoc.</source>
        <translation>Could not store the key in the eDoc Manager&apos;s database.</translation>
    </message>
</context>
<context>
    <name>TF_eDocValidaNumeroNota</name>
    <message>
        <source>Formulário de Confirmação</source>
        <translation>Confirmation Form</translation>
    </message>
    <message>
        <source>Informe o Número da Nota</source>
        <translation>Enter the Invoice Number</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>É necessário informar o número da Nota!</source>
        <translation>The invoice number is required!</translation>
    </message>
    <message>
        <source>O Número de Documento informado (</source>
        <translation>The Document Number entered (</translation>
    </message>
    <message>
        <source>) não corresponde com a Sequencia correta de Numeração das Notas (</source>
        <translation>) does not match the correct invoice numbering sequence (</translation>
    </message>
    <message>
        <source>). Por favor, verifique!</source>
        <translation>). Please check!</translation>
    </message>
</context>
<context>
    <name>TF_eDoc_Impressao_Comprovantes</name>
    <message>
        <source>Impressão Comprovantes</source>
        <translation>Receipt printing</translation>
    </message>
    <message>
        <source>Im&amp;prime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Comprovante de Entrega</source>
        <translation>Delivery receipt</translation>
    </message>
    <message>
        <source>Relação de Canhotos</source>
        <translation>Stub list</translation>
    </message>
    <message>
        <source>Não foi selecionado uma opção para impressão!</source>
        <translation>No print option was selected!</translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TGeracaoBoleto</name>
    <message>
        <source>Não há boletos a serem impressos!</source>
        <translation>There are no slips to print!</translation>
    </message>
    <message>
        <source>O título referente a nota </source>
        <translation>The title of note </translation>
    </message>
    <message>
        <source> não esta relacionado a nenhum banco!</source>
        <translation> is not related to any bank!</translation>
    </message>
    <message>
        <source>Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!</source>
        <translation>There is no current account on the title and no default account at this bank!</translation>
    </message>
    <message>
        <source>Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!</source>
        <translation>Attention! Slips cannot be generated for receivable titles of output notes that are not authorised!</translation>
    </message>
    <message>
        <source>Outra sessão está gerando o boleto dos títulos %1; eles ficaram fora desta geração.</source>
        <translation>Another session is generating the slip of titles %1; they were left out of this run.</translation>
    </message>
</context>
<context>
    <name>TGeradorCTeTX2</name>
    <message>
        <source>Email não enviado ao </source>
        <translation>Email not sent to the </translation>
    </message>
    <message>
        <source>Informe o email do tipo Faturamento no cadastro de Entidade - Aba &quot;Email&quot;</source>
        <translation>Enter the Billing type email in the Entity register - &quot;Email&quot; tab</translation>
    </message>
    <message>
        <source>Atenção! A Chave de acesso não foi gerada corretamente!</source>
        <translation>Attention! The access key was not generated correctly!</translation>
    </message>
    <message>
        <source>ERRO TAG CTe </source>
        <translation>CTe TAG ERROR </translation>
    </message>
    <message>
        <source>ERRO CTE: </source>
        <translation>CTE ERROR: </translation>
    </message>
    <message>
        <source>. É necessário informar um veículo.</source>
        <translation>. A vehicle must be given.</translation>
    </message>
    <message>
        <source>.O campo Capacidade (KG) do Veículo </source>
        <translation>.The Capacity (KG) field of Vehicle </translation>
    </message>
    <message>
        <source> ultrapassou 6 caracteres.</source>
        <translation> exceeded 6 characters.</translation>
    </message>
    <message>
        <source>.O campo UF Placa do Veículo </source>
        <translation>.The Plate State field of Vehicle </translation>
    </message>
    <message>
        <source> está incorreto.</source>
        <translation> is incorrect.</translation>
    </message>
    <message>
        <source>.O campo UF do Proprietário do Veículo </source>
        <translation>.The Owner State field of Vehicle </translation>
    </message>
    <message>
        <source>.O campo Base de Cálculo ICMS deverá ser preenchido.</source>
        <translation>.The ICMS Tax Base field must be filled in.</translation>
    </message>
    <message>
        <source>.O campo Alíquota ICMS deverá ser preenchido.</source>
        <translation>.The ICMS Rate field must be filled in.</translation>
    </message>
    <message>
        <source>.O campo Valor Imposto ICMS deverá ser preenchido.</source>
        <translation>.The ICMS Tax Value field must be filled in.</translation>
    </message>
    <message>
        <source>.O campo Alíquota Redução ICMS deverá ser preenchido.</source>
        <translation>.The ICMS Reduction Rate field must be filled in.</translation>
    </message>
</context>
<context>
    <name>TGeradorNFeTX2</name>
    <message>
        <source>Atenção! A Chave de acesso não foi gerada corretamente!</source>
        <translation>Attention! The access key was not generated correctly!</translation>
    </message>
    <message>
        <source>Validando Categoria da Nota de Entrada</source>
        <translation>Validating the Incoming Invoice Category</translation>
    </message>
    <message>
        <source>Categoria da Nota de Entrada Validada!!</source>
        <translation>Incoming Invoice Category Validated!!</translation>
    </message>
    <message>
        <source>Atenção! Série %1 não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série entre 920 e 969</source>
        <translation>Attention! Series %1 is not allowed for a natural-person issuer. For this kind of issuer use a series between 920 and 969</translation>
    </message>
    <message>
        <source>Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia %1 para o ambiente de %2.</source>
        <translation>Attention! Payment Method Codes (16, 17, 18 and 19) will only be valid from %1 for the %2 environment.</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na Categoria da Nota!<byte value="xd"/>Categoria de Entrada: %1-%2</source>
        <translation>Attention! Operation not allowed! The Reversal (Outgoing) Movement Type must be set in the Invoice Category!<byte value="xd"/>Incoming Category: %1-%2</translation>
    </message>
</context>
<context>
    <name>THomologacaoBoleto</name>
    <message>
        <source>ATENÇÃO! Conta Corrente em Homologação!</source>
        <translation>ATTENTION! Current account in homologation!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Houve Alteração na quantidade de registro que compõem a chave de homologação!</source>
        <translation>The number of records making up the homologation key changed!</translation>
    </message>
    <message>
        <source>.:: Erro ::.</source>
        <translation>.:: Error ::.</translation>
    </message>
</context>
<context>
    <name>TIntegracaoSafeTrace</name>
    <message>
        <source>URL do webservice não está parametrizado!</source>
        <translation>The web service URL is not configured!</translation>
    </message>
    <message>
        <source>O Usuário do webservice não está parametrizado!</source>
        <translation>The web service user is not configured!</translation>
    </message>
    <message>
        <source>A Senha do webservice não está parametrizado!</source>
        <translation>The web service password is not configured!</translation>
    </message>
    <message>
        <source>O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!</source>
        <translation>The e-mail of the notice&apos;s recipient for send or structure failures is not configured!</translation>
    </message>
    <message>
        <source>Falha no envio do XML. Erro: </source>
        <translation>Failure sending the XML. Error: </translation>
    </message>
    <message>
        <source>Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - </source>
        <translation>Error storing the Safe Trace integration XML - Data serialization - </translation>
    </message>
    <message>
        <source>Erro na gravação do XML de Integração Safe Trace </source>
        <translation>Error storing the Safe Trace integration XML </translation>
    </message>
    <message>
        <source>Erro ao gerar Notificação. Erro: </source>
        <translation>Error generating the notification. Error: </translation>
    </message>
</context>
<context>
    <name>TMonitoramentoViagemSoap</name>
    <message>
        <source>URL do webservice não está parametrizado!</source>
        <translation>The web service URL is not configured!</translation>
    </message>
    <message>
        <source>O Usuário do webservice não está parametrizado!</source>
        <translation>The web service user is not configured!</translation>
    </message>
    <message>
        <source>A Senha do webservice não está parametrizado!</source>
        <translation>The web service password is not configured!</translation>
    </message>
    <message>
        <source>Falha no envio do XML. Erro: </source>
        <translation>Failure sending the XML. Error: </translation>
    </message>
    <message>
        <source>no sistema de monitoramento de viagens</source>
        <translation>in the trip monitoring system</translation>
    </message>
    <message>
        <source>a viagem do romaneio %1</source>
        <translation>the trip of load list %1</translation>
    </message>
    <message>
        <source>o cancelamento da viagem do romaneio %1</source>
        <translation>the cancellation of the trip of load list %1</translation>
    </message>
</context>
<context>
    <name>TOperacoesCFe</name>
    <message>
        <source>Término do Envio da CFe ao SAT</source>
        <translation>End of sending the CFe to the SAT</translation>
    </message>
    <message>
        <source>Início do Envio da CFe ao SAT</source>
        <translation>Start of sending the CFe to the SAT</translation>
    </message>
    <message>
        <source>   Enviando arquivo...</source>
        <translation>   Sending file...</translation>
    </message>
    <message>
        <source>   Aguardando retorno do SAT...</source>
        <translation>   Waiting for the SAT answer...</translation>
    </message>
    <message>
        <source>   Processando retorno do SAT...</source>
        <translation>   Processing the SAT answer...</translation>
    </message>
    <message>
        <source>   Autorizado o uso da CFe</source>
        <translation>   Use of the CFe authorised</translation>
    </message>
    <message>
        <source>Atualização realizada!</source>
        <translation>Update done!</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar um CFe-SAT na situação &quot;Autorizada&quot;!</source>
        <translation>Attention! Only a CFe-SAT in status &quot;Authorised&quot; may be cancelled!</translation>
    </message>
    <message>
        <source>Cancelamento da CFe.</source>
        <translation>Cancellation of the CFe.</translation>
    </message>
    <message>
        <source>   Consultando a CFe no SAT...</source>
        <translation>   Consulting the CFe in the SAT...</translation>
    </message>
    <message>
        <source>A CFe não foi enviada novamente: o SAT pode já tê-la emitido e a consulta não respondeu. Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>The CFe was not sent again: the SAT may have issued it already and the consult did not answer. The error returned follows.<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>TPdfViewer</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TPesquisaGlobalBase</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Uppercase</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lowercase</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>I&amp;dentical</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Não foi possível pesquisar com esse valor. Por favor, verifique!</source>
        <translation>The search could not be run with this value. Please check.</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ending with</translation>
    </message>
</context>
<context>
    <name>TRDprint</name>
    <message>
        <source>A impressão não foi iniciada.</source>
        <translation>The print job was not started.</translation>
    </message>
</context>
<context>
    <name>TReclassificacao</name>
    <message>
        <source>a reclassificação de estoque do documento %1</source>
        <translation>the stock reclassification of document %1</translation>
    </message>
    <message>
        <source>no sistema que recebe as reclassificações</source>
        <translation>in the system that takes the reclassifications</translation>
    </message>
    <message>
        <source>Não foi encontrado o item para a Reclassificacao informada: </source>
        <translation>No item was found for the given reclassification: </translation>
    </message>
</context>
<context>
    <name>TReportDesigner</name>
    <message>
        <source>Gerador de Relatórios</source>
        <translation>Report Designer</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Campos</source>
        <translation>Fields</translation>
    </message>
    <message>
        <source>Inserir Campo</source>
        <translation>Insert Field</translation>
    </message>
    <message>
        <source>Negrito</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Visível</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Esquerda (mm)</source>
        <translation>Left (mm)</translation>
    </message>
    <message>
        <source>Topo (mm)</source>
        <translation>Top (mm)</translation>
    </message>
    <message>
        <source>Largura (mm)</source>
        <translation>Width (mm)</translation>
    </message>
    <message>
        <source>Altura (mm)</source>
        <translation>Height (mm)</translation>
    </message>
    <message>
        <source>Fonte</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Texto</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Salvar Arquivo</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Modelo de relatório (*.xml)</source>
        <translation>Report template (*.xml)</translation>
    </message>
</context>
<context>
    <name>TReportViewer</name>
    <message>
        <source>Gerando as páginas...</source>
        <translation>Generating pages...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>TRotaDocumento</name>
    <message>
        <source>Consultando %1 ...</source>
        <translation>Querying %1 ...</translation>
    </message>
    <message>
        <source>Setando parâmetros ...</source>
        <translation>Setting parameters ...</translation>
    </message>
    <message>
        <source>Resolvendo %1...</source>
        <translation>Resolving %1...</translation>
    </message>
    <message>
        <source>Processando retorno...</source>
        <translation>Processing reply...</translation>
    </message>
    <message>
        <source>%1 %2: o Manager eDoc ainda não concluiu o cancelamento! Permanece em Processamento; utilize o botão Resolve mais tarde.</source>
        <translation>%1 %2: the Manager eDoc has not finished the cancellation yet! It stays in Processing; use the Resolve button later.</translation>
    </message>
    <message>
        <source>%1 %2: sem resposta do Manager eDoc! Permanece em Processamento; utilize o botão Resolve.</source>
        <translation>%1 %2: no answer from the Manager eDoc! It stays in Processing; use the Resolve button.</translation>
    </message>
    <message>
        <source>%1 %2: retorno do Manager eDoc ilegível! Permanece em Processamento; utilize o botão Resolve.</source>
        <translation>%1 %2: unreadable answer from the Manager eDoc! It stays in Processing; use the Resolve button.</translation>
    </message>
    <message>
        <source>%1 %2: sem resposta do Manager eDoc! A situação não foi alterada; consulte o Manager eDoc antes de enviar o evento novamente.</source>
        <translation>%1 %2: no answer from the Manager eDoc! The status was not changed; check the Manager eDoc before sending the event again.</translation>
    </message>
    <message>
        <source>%1 %2: consulta do Manager eDoc ilegível!</source>
        <translation>%1 %2: unreadable query answer from the Manager eDoc!</translation>
    </message>
    <message>
        <source>Atenção! A %1 de identificação %2 não existe mais! Nada foi feito com ela.</source>
        <translation>Attention! The %1 with identification %2 no longer exists! Nothing was done with it.</translation>
    </message>
    <message>
        <source>Atenção! O %1 de identificação %2 não existe mais! Nada foi feito com ele.</source>
        <translation>Attention! The %1 with identification %2 no longer exists! Nothing was done with it.</translation>
    </message>
    <message>
        <source>Atenção! A %1 %2 foi alterada por outro usuário (situação &quot;%3&quot;)! Nada foi feito com ela.</source>
        <translation>Attention! The %1 %2 was changed by another user (status &quot;%3&quot;)! Nothing was done with it.</translation>
    </message>
    <message>
        <source>Atenção! O %1 %2 foi alterado por outro usuário (situação &quot;%3&quot;)! Nada foi feito com ele.</source>
        <translation>Attention! The %1 %2 was changed by another user (status &quot;%3&quot;)! Nothing was done with it.</translation>
    </message>
    <message>
        <source>Problemas ao descartar MDFe do Manager e-Doc!</source>
        <translation>Problems discarding the MDF-e from the e-Doc Manager!</translation>
    </message>
    <message>
        <source>Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! <byte value="xd"/></source>
        <translation>Attention! The e-Doc manager found problems with this NF-e! Check! <byte value="xd"/></translation>
    </message>
    <message>
        <source>%1 %2: outro usuário está resolvendo este documento neste momento! Nada foi feito com ele; utilize o botão Resolve mais tarde.</source>
        <translation>%1 %2: another user is resolving this document right now! Nothing was done with it; use the Resolve button later.</translation>
    </message>
</context>
<context>
    <name>TSAT</name>
    <message>
        <source>Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.</source>
        <translation>The SAT communication settings are not filled in on the Point-of-sale Settings screen, SAT tab.</translation>
    </message>
    <message>
        <source>O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na kaldo_pdv.parametros campo sat_delimitador.</source>
        <translation>The field delimiter used to read the answer file is not configured in kaldo_pdv.parametros field sat_delimitador.</translation>
    </message>
    <message>
        <source>O CNPJ da Software House não está parametrizado.</source>
        <translation>The software house&apos;s CNPJ is not configured.</translation>
    </message>
    <message>
        <source>A versão do SAT utilizado não está parametrizada.</source>
        <translation>The version of the SAT in use is not configured.</translation>
    </message>
    <message>
        <source>O modelo de documento utilizado para o SAT não está parametrizado.</source>
        <translation>The document model used for the SAT is not configured.</translation>
    </message>
    <message>
        <source>A assinatura do SAT não está parametrizada.</source>
        <translation>The SAT signature is not configured.</translation>
    </message>
    <message>
        <source>A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado.</source>
        <translation>The customer&apos;s state was not informed. Please check that the customer&apos;s postal code is registered.</translation>
    </message>
    <message>
        <source>O município do cliente não foi informado. Por favor verifique se o município está informado no cadastro do cliente.</source>
        <translation>The customer&apos;s town was not informed. Please check that the town is filled in on the customer&apos;s record.</translation>
    </message>
    <message>
        <source>O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do cliente.</source>
        <translation>The customer&apos;s district was not informed. Please check that the district is filled in on the customer&apos;s record.</translation>
    </message>
    <message>
        <source>O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do cliente.</source>
        <translation>The customer&apos;s address was not informed. Please check that the address is filled in on the customer&apos;s record.</translation>
    </message>
    <message>
        <source>Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT</source>
        <translation>Problem sending the CFe to the SAT: the SAT filled in no answer</translation>
    </message>
    <message>
        <source>Problema ao Enviar CFe ao SAT: </source>
        <translation>Problem sending the CFe to the SAT: </translation>
    </message>
    <message>
        <source>Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>An error occurred while sending the CF-e to the SAT. The error returned follows.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT</source>
        <translation>Problem consulting the CFe in the SAT: the SAT filled in no answer</translation>
    </message>
    <message>
        <source>O Cupom Consultado não foi encontrado no SAT.</source>
        <translation>The coupon consulted was not found in the SAT.</translation>
    </message>
    <message>
        <source>Autorizado o uso da CFe pelo SAT.</source>
        <translation>Use of the CFe authorised by the SAT.</translation>
    </message>
    <message>
        <source>Cancelamento Homologado pelo SAT.</source>
        <translation>Cancellation approved by the SAT.</translation>
    </message>
    <message>
        <source><byte value="xd"/> Problema ao Cancelar CFe pelo SAT. <byte value="xd"/></source>
        <translation><byte value="xd"/> Problem cancelling the CFe through the SAT. <byte value="xd"/></translation>
    </message>
    <message>
        <source>Não foi possível imprimir: nenhuma impressora aceitou o documento. O arquivo foi gravado em: </source>
        <translation>Could not print: no printer accepted the document. The file was saved in: </translation>
    </message>
    <message>
        <source>O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador configurado no DodidOdur, por favor verifique.</source>
        <translation>The file delimiter for CFE documents configured in the system differs from the delimiter configured in DodidOdur, please check.</translation>
    </message>
    <message>
        <source>Erro ao atualizar o TX2!<byte value="xd"/></source>
        <translation>Error updating the TX2!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Falha ao atualizar o cupom! </source>
        <translation>Failed to update the coupon! </translation>
    </message>
    <message>
        <source>Data de emissão inválida: </source>
        <translation>Invalid issue date: </translation>
    </message>
    <message>
        <source>Problema ao Consultar CFe no SAT: o retorno do SAT veio incompleto e nada dele foi gravado.</source>
        <translation>Problem consulting the CFe in the SAT: the SAT&apos;s answer came incomplete and nothing of it was saved.</translation>
    </message>
</context>
<context>
    <name>TcxLocalizer</name>
    <message>
        <source>Não foi possível ler o arquivo de tradução %1</source>
        <translation>Could not read the translation file %1</translation>
    </message>
</context>
<context>
    <name>TextoImpressao</name>
    <message>
        <source>Espaçamento de %1 linhas por polegada não suportado</source>
        <translation>Spacing of %1 lines per inch not supported</translation>
    </message>
    <message>
        <source>Passo de %1 caracteres por polegada não suportado</source>
        <translation>Pitch of %1 characters per inch not supported</translation>
    </message>
    <message>
        <source>Página de texto de %1 linhas por %2 colunas inválida</source>
        <translation>Invalid text page of %1 lines by %2 columns</translation>
    </message>
</context>
<context>
    <name>U_BoletoArmazenado</name>
    <message>
        <source>Não foi possível ler o arquivo </source>
        <translation>Could not read the file </translation>
    </message>
</context>
<context>
    <name>U_FaixaNossoNumero</name>
    <message>
        <source>Nosso-Número: </source>
        <translation>Bank number: </translation>
    </message>
    <message>
        <source> Atual  -&gt; </source>
        <translation> Current -&gt; </translation>
    </message>
    <message>
        <source> Limite -&gt; </source>
        <translation> Limit   -&gt; </translation>
    </message>
    <message>
        <source>Entre em contato com o Banco </source>
        <translation>Contact the bank </translation>
    </message>
    <message>
        <source>, para obter uma nova faixa.</source>
        <translation> to get a new range.</translation>
    </message>
    <message>
        <source>da conta corrente </source>
        <translation>of current account </translation>
    </message>
    <message>
        <source>A faixa de nosso-número </source>
        <translation>The bank number range </translation>
    </message>
    <message>
        <source>acabou!</source>
        <translation>is used up!</translation>
    </message>
    <message>
        <source> acabou!</source>
        <translation> is used up!</translation>
    </message>
    <message>
        <source>A faixa de nosso-número atual </source>
        <translation>The current bank number range </translation>
    </message>
    <message>
        <source>está acabando!!</source>
        <translation>is running out!!</translation>
    </message>
    <message>
        <source> está acabando!!</source>
        <translation> is running out!!</translation>
    </message>
</context>
<context>
    <name>U_Library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from the local computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>U_RotinasArquivo</name>
    <message>
        <source>Extensão de arquivo não suportada!</source>
        <translation>File extension not supported!</translation>
    </message>
    <message>
        <source>A planilha XLS comporta no máximo %1 linhas e %2 colunas</source>
        <translation>An XLS sheet holds at most %1 rows and %2 columns</translation>
    </message>
    <message>
        <source>Excel XLSX (*.xlsx)</source>
        <translation>Excel XLSX (*.xlsx)</translation>
    </message>
    <message>
        <source>Excel XLS (*.xls)</source>
        <translation>Excel XLS (*.xls)</translation>
    </message>
    <message>
        <source>Exportar dados do grid</source>
        <translation>Export the grid&apos;s data</translation>
    </message>
    <message>
        <source>Arquivo já existe. Deseja substituí-lo?</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
    <message>
        <source>Exportação do grid concluída.</source>
        <translation>Grid export finished.</translation>
    </message>
</context>
<context>
    <name>U_RotinasBD</name>
    <message>
        <source>ATENÇÃO: Não está homologada a impressão de boleto para a conta %1, espécie de cobrança %2  e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!</source>
        <translation>ATTENTION: Bank slip printing is not homologated for account %1, collection type %2  and the bank slip cannot be issued, please contact the system administrator!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba &quot;Permissões&quot; sub-aba &quot;CTe&quot;. Por Favor Verifique!</source>
        <translation>Your user is not allowed to manifest a CT-e (employee record, tab &quot;Permissions&quot;, sub-tab &quot;CTe&quot;. Please check!</translation>
    </message>
</context>
<context>
    <name>U_RotinasTexto</name>
    <message>
        <source>Configuração CodificaTexto não informada</source>
        <translation>Setting CodificaTexto not given</translation>
    </message>
</context>
<context>
    <name>ValorCampo</name>
    <message>
        <source>Valor inválido para o campo %1: o caractere nulo não é aceito.</source>
        <translation>Invalid value for the field %1: the null character is not accepted.</translation>
    </message>
    <message>
        <source>Valor inválido para o campo %1: informe um número.</source>
        <translation>Invalid value for the field %1: enter a number.</translation>
    </message>
    <message>
        <source>Valor inválido para o campo %1: informe uma data no formato DD/MM/AAAA.</source>
        <translation>Invalid value for the field %1: enter a date as DD/MM/YYYY.</translation>
    </message>
</context>
<context>
    <name>XlsSheetWriter</name>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>Could not write the file %1</translation>
    </message>
    <message>
        <source>A planilha XLS comporta no máximo %1 linhas e %2 colunas</source>
        <translation>An XLS sheet holds at most %1 rows and %2 columns</translation>
    </message>
</context>
<context>
    <name>XlsxSheetWriter</name>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>Could not write the file %1</translation>
    </message>
    <message>
        <source>Erro ao gravar a planilha: %1</source>
        <translation>Error writing the spreadsheet: %1</translation>
    </message>
</context>
<context>
    <name>siLang_F_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <comment>IDS_0</comment>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <comment>IDS_1</comment>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>siLang_F_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <comment>IDS_0</comment>
        <translation>Report</translation>
    </message>
</context>
</TS>
