<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>BibliotecaSafeTrace</name>
    <message>
        <source>A configuração %1 deve ser um caminho absoluto: %2</source>
        <translation>La configuración %1 debe ser una ruta absoluta: %2</translation>
    </message>
    <message>
        <source>DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.</source>
        <translation>¡DLLSafeTrace no encontrada en la raíz de la aplicación! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Falha na comunicação com o WebService Safe Trace </source>
        <translation>Falla en la comunicación con el WebService Safe Trace </translation>
    </message>
    <message>
        <source>(a biblioteca %1 não exporta envioXML).</source>
        <translation>(la biblioteca %1 no exporta envioXML).</translation>
    </message>
</context>
<context>
    <name>BrovalinCheckoutConn</name>
    <message>
        <source>Não foi possível conectar ao banco de dados.</source>
        <translation>No fue posible conectarse a la base de datos.</translation>
    </message>
    <message>
        <source>URL API não informado.</source>
        <translation>URL de la API no informada.</translation>
    </message>
    <message>
        <source>Erro ao executar </source>
        <translation>Error al ejecutar </translation>
    </message>
</context>
<context>
    <name>CodigoBarras128</name>
    <message>
        <source>Código de barras: sem memória</source>
        <translation>Código de barras: sin memoria</translation>
    </message>
    <message>
        <source>Código de barras: %1</source>
        <translation>Código de barras: %1</translation>
    </message>
</context>
<context>
    <name>CopiasModeloOffice</name>
    <message>
        <source>O modelo do documento está danificado ou não é um documento do Office (ODT, DOCX, DOC ou RTF)!<byte value="xd"/>Verifique o arquivo cadastrado no modelo.</source>
        <translation>¡El modelo del documento está dañado o no es un documento de Office (ODT, DOCX, DOC o RTF)!<byte value="xd"/>Verifique el archivo registrado en el modelo.</translation>
    </message>
    <message>
        <source>Não foi possível ler %1.</source>
        <translation>No fue posible leer %1.</translation>
    </message>
    <message>
        <source>Nome de arquivo do modelo inválido: &quot;%1&quot;.</source>
        <translation>Nombre de archivo del modelo inválido: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1.</source>
        <translation>No fue posible grabar %1.</translation>
    </message>
</context>
<context>
    <name>DadosSafeTrace</name>
    <message>
        <source>O link de banco de dados &quot;%1&quot; não é um nome válido.</source>
        <translation>El enlace de base de datos &quot;%1&quot; no es un nombre válido.</translation>
    </message>
    <message>
        <source>O link de banco de dados &quot;%1&quot; não tem os esquemas %2.</source>
        <translation>El enlace de base de datos &quot;%1&quot; no tiene los esquemas %2.</translation>
    </message>
    <message>
        <source>Erro na geração dos dados de Integração Safe Trace: </source>
        <translation>Error en la generación de los datos de Integración Safe Trace: </translation>
    </message>
</context>
<context>
    <name>DownloadPdf</name>
    <message>
        <source>endereço do PDF recusado (%1)</source>
        <translation>dirección del PDF rechazada (%1)</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>no fue posible grabar %1: %2</translation>
    </message>
</context>
<context>
    <name>EventGuard</name>
    <message>
        <source>Erro desconhecido</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>ExportaXml</name>
    <message>
        <source>Nome de arquivo inválido: </source>
        <translation>Nombre de archivo inválido: </translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>No fue posible grabar %1: %2</translation>
    </message>
    <message>
        <source>endereço do XML recusado (%1)</source>
        <translation>dirección del XML rechazada (%1)</translation>
    </message>
</context>
<context>
    <name>FalhaServico</name>
    <message>
        <source>o envio</source>
        <translation>el envío</translation>
    </message>
    <message>
        <source>o serviço recusou a conexão para %1; nada foi enviado</source>
        <translation>el servicio rechazó la conexión para %1; no se envió nada</translation>
    </message>
    <message>
        <source>o endereço do serviço não foi encontrado para %1; nada foi enviado</source>
        <translation>no se encontró la dirección del servicio para %1; no se envió nada</translation>
    </message>
    <message>
        <source>a conexão segura com o serviço foi recusada para %1; nada foi enviado</source>
        <translation>se rechazó la conexión segura con el servicio para %1; no se envió nada</translation>
    </message>
    <message>
        <source>nada foi enviado para %1</source>
        <translation>no se envió nada para %1</translation>
    </message>
    <message>
        <source>nada foi enviado para %1: %2</source>
        <translation>no se envió nada para %1: %2</translation>
    </message>
    <message>
        <source>o serviço não respondeu a tempo para %1</source>
        <translation>el servicio no respondió a tiempo para %1</translation>
    </message>
    <message>
        <source>a conexão caiu antes da resposta para %1</source>
        <translation>la conexión se cayó antes de la respuesta para %1</translation>
    </message>
    <message>
        <source>o serviço respondeu sem conteúdo para %1</source>
        <translation>el servicio respondió sin contenido para %1</translation>
    </message>
    <message>
        <source>a resposta do serviço para %1 não pôde ser lida</source>
        <translation>no se pudo leer la respuesta del servicio para %1</translation>
    </message>
    <message>
        <source>a resposta do serviço para %1 chegou incompleta</source>
        <translation>la respuesta del servicio para %1 llegó incompleta</translation>
    </message>
    <message>
        <source>o serviço respondeu HTTP %1 para %2: %3</source>
        <translation>el servicio respondió HTTP %1 para %2: %3</translation>
    </message>
    <message>
        <source>o serviço respondeu HTTP %1 para %2</source>
        <translation>el servicio respondió HTTP %1 para %2</translation>
    </message>
    <message>
        <source>a comunicação com o serviço falhou para %1</source>
        <translation>la comunicación con el servicio falló para %1</translation>
    </message>
    <message>
        <source>; o serviço pode já ter atendido a solicitação: confira antes de repetir</source>
        <translation>; puede que el servicio ya haya atendido la solicitud: verifíquelo antes de repetir</translation>
    </message>
    <message>
        <source>; o serviço pode já ter atendido a solicitação: confira %1 antes de repetir</source>
        <translation>; puede que el servicio ya haya atendido la solicitud: verifíquelo %1 antes de repetir</translation>
    </message>
</context>
<context>
    <name>FormulariosImpressora</name>
    <message>
        <source>Falha no GetPrinter!</source>
        <translation>¡Falla en GetPrinter!</translation>
    </message>
    <message>
        <source>Falha no WinSpool.SetPrinter().</source>
        <translation>Falla en WinSpool.SetPrinter().</translation>
    </message>
</context>
<context>
    <name>ImpressaoManager</name>
    <message>
        <source>Os Documentos </source>
        <translation>Los documentos </translation>
    </message>
    <message>
        <source> não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!</source>
        <translation> no serán impresos pues no se encuentran autorizados, cancelados o denegados!</translation>
    </message>
    <message>
        <source>OS outros Documentos Selecionados foram impressos!</source>
        <translation>¡Los otros documentos seleccionados fueron impresos!</translation>
    </message>
    <message>
        <source>Documentos impressos na impressora padrão!</source>
        <translation>¡Documentos impresos en la impresora predeterminada!</translation>
    </message>
</context>
<context>
    <name>IntegracaoRegistro</name>
    <message>
        <source>O identificador da integração &quot;%1&quot; não é um número inteiro!</source>
        <translation>¡El identificador de la integración &quot;%1&quot; no es un número entero!</translation>
    </message>
</context>
<context>
    <name>JanelaBoletoEdoc</name>
    <message>
        <source>A janela de boletos não está disponível.</source>
        <translation>La ventana de boletos no está disponible.</translation>
    </message>
</context>
<context>
    <name>LayoutsImpressao</name>
    <message>
        <source>Layout de impressão %1 não encontrado</source>
        <translation>Diseño de impresión %1 no encontrado</translation>
    </message>
</context>
<context>
    <name>MDFeTX2</name>
    <message>
        <source>Atenção! A Chave de acesso não foi gerada corretamente!</source>
        <translation>¡Atención! ¡La Clave de acceso no fue generada correctamente!</translation>
    </message>
</context>
<context>
    <name>ManagerClient</name>
    <message>
        <source>Atenção! Host não configurado!</source>
        <translation>¡Atención! ¡Host no configurado!</translation>
    </message>
    <message>
        <source>Atenção! Porta não configurada!</source>
        <translation>¡Atención! ¡Puerto no configurado!</translation>
    </message>
    <message>
        <source>Atenção! Grupo não configurado!</source>
        <translation>¡Atención! ¡Grupo no configurado!</translation>
    </message>
    <message>
        <source>Atenção! Usuario não configurado!</source>
        <translation>¡Atención! ¡Usuario no configurado!</translation>
    </message>
    <message>
        <source>Atenção! Senha não configurada!</source>
        <translation>¡Atención! ¡Contraseña no configurada!</translation>
    </message>
    <message>
        <source>Atenção! Delimitador não configurado!</source>
        <translation>¡Atención! ¡Delimitador no configurado!</translation>
    </message>
    <message>
        <source>O campo %1 contém quebra de linha e não pode ser enviado ao Manager eDoc!</source>
        <translation>¡El campo %1 contiene un salto de línea y no puede enviarse al Manager eDoc!</translation>
    </message>
</context>
<context>
    <name>MonitoramentoViagensRotas</name>
    <message>
        <source>Membro &quot;%1&quot; não encontrado</source>
        <translation>Miembro &quot;%1&quot; no encontrado</translation>
    </message>
    <message>
        <source>Membro &quot;%1&quot; não é um objeto</source>
        <translation>Miembro &quot;%1&quot; no es un objeto</translation>
    </message>
    <message>
        <source>Membro &quot;%1&quot; não é uma lista</source>
        <translation>Miembro &quot;%1&quot; no es una lista</translation>
    </message>
    <message>
        <source>Membro &quot;%1&quot; não é um número</source>
        <translation>Miembro &quot;%1&quot; no es un número</translation>
    </message>
    <message>
        <source>Rota não é um objeto</source>
        <translation>La ruta no es un objeto</translation>
    </message>
    <message>
        <source>Distância &quot;%1&quot; não é um número</source>
        <translation>Distancia &quot;%1&quot; no es un número</translation>
    </message>
    <message>
        <source>Pedido sem número</source>
        <translation>Pedido sin número</translation>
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
        <translation>%1 %2: %3 y %4 más</translation>
    </message>
</context>
<context>
    <name>Notificacoes</name>
    <message>
        <source>Não foi possível ler o arquivo </source>
        <translation>No fue posible leer el archivo </translation>
    </message>
</context>
<context>
    <name>PdfDocument</name>
    <message>
        <source>A fonte %1 não tem contornos TrueType para o PDF</source>
        <translation>La fuente %1 no tiene contornos TrueType para el PDF</translation>
    </message>
    <message>
        <source>O documento PDF já foi concluído</source>
        <translation>El documento PDF ya fue concluido</translation>
    </message>
    <message>
        <source>Não foi possível gravar o documento PDF: %1</source>
        <translation>No fue posible grabar el documento PDF: %1</translation>
    </message>
</context>
<context>
    <name>PdfMerge</name>
    <message>
        <source>Não foi possível gravar o arquivo </source>
        <translation>No fue posible grabar el archivo </translation>
    </message>
    <message>
        <source>Nenhum arquivo PDF informado para unir</source>
        <translation>Ningún archivo PDF informado para unir</translation>
    </message>
    <message>
        <source>Arquivo PDF não encontrado: </source>
        <translation>Archivo PDF no encontrado: </translation>
    </message>
    <message>
        <source>Erro ao unir arquivos PDF: </source>
        <translation>Error al unir archivos PDF: </translation>
    </message>
</context>
<context>
    <name>PlugBoleto</name>
    <message>
        <source>Retorno inválido do serviço de boletos: a resposta não é um JSON que o sistema saiba ler.</source>
        <translation>Retorno inválido del servicio de boletos: la respuesta no es un JSON que el sistema sepa leer.</translation>
    </message>
    <message>
        <source>Boleto com título nosso número %1 sem resposta clara do serviço de boletos (%2); ele será conferido com o serviço antes de ser enviado de novo.</source>
        <translation>Boleto con título nosso número %1 sin respuesta clara del servicio de boletos (%2); será verificado con el servicio antes de enviarse de nuevo.</translation>
    </message>
    <message>
        <source>Retorno HTTP %1</source>
        <translation>Retorno HTTP %1</translation>
    </message>
    <message>
        <source>resposta ilegível</source>
        <translation>respuesta ilegible</translation>
    </message>
    <message>
        <source>Os títulos nosso número %1 foram enviados antes ao serviço de boletos sem resposta, e o serviço não pôde ser consultado agora (%2): eles não foram enviados de novo, para não serem incluídos duas vezes. Tente mais tarde.</source>
        <translation>Los títulos nosso número %1 se enviaron antes al servicio de boletos sin respuesta, y el servicio no pudo consultarse ahora (%2): no se enviaron de nuevo, para no incluirlos dos veces. Intente más tarde.</translation>
    </message>
    <message>
        <source>Boleto com título nosso número %1 já tem o registro %2 no serviço de boletos; não foi enviado de novo.</source>
        <translation>Boleto con título nosso número %1 ya tiene el registro %2 en el servicio de boletos; no se envió de nuevo.</translation>
    </message>
    <message>
        <source>Boleto com título nosso número %1 já estava incluído no serviço de boletos (registro %2).</source>
        <translation>Boleto con título nosso número %1 ya estaba incluido en el servicio de boletos (registro %2).</translation>
    </message>
    <message>
        <source>O serviço de boletos não respondeu ao envio do título nosso número %1 (%2). Ele será conferido com o serviço antes de ser enviado de novo.</source>
        <translation>El servicio de boletos no respondió al envío del título nosso número %1 (%2). Será verificado con el servicio antes de enviarse de nuevo.</translation>
    </message>
    <message>
        <source>O serviço de boletos respondeu ao envio do título nosso número %1 com um retorno que não pôde ser lido. Ele será conferido com o serviço antes de ser enviado de novo.</source>
        <translation>El servicio de boletos respondió al envío del título nosso número %1 con un retorno que no pudo leerse. Será verificado con el servicio antes de enviarse de nuevo.</translation>
    </message>
    <message>
        <source>registro sem identificação</source>
        <translation>registro sin identificación</translation>
    </message>
    <message>
        <source>Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. </source>
        <translation>Ocurrió un error al solicitar el proceso de generación de boletos. </translation>
    </message>
    <message>
        <source>Lote de boletos indisponível para o protocolo </source>
        <translation>Lote de boletos no disponible para el protocolo </translation>
    </message>
    <message>
        <source>A lista de campos dos boletos não está carregada.</source>
        <translation>La lista de campos de los boletos no está cargada.</translation>
    </message>
    <message>
        <source>Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.</source>
        <translation>¡Atención! Boleto en situación de falla, por favor, verifique los datos del título.</translation>
    </message>
    <message>
        <source>Não foi possível solicitar os Boletos</source>
        <translation>No fue posible solicitar los boletos</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo </source>
        <translation>No fue posible grabar el archivo </translation>
    </message>
    <message>
        <source>Boleto com o título nosso número </source>
        <translation>Boleto con el título nuestro número </translation>
    </message>
    <message>
        <source> não foi incluído. </source>
        <translation> no fue incluido. </translation>
    </message>
    <message>
        <source>Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. </source>
        <translation>Verifique los campos Cedente Cuenta Número, Cedente Código Banco y/o Cedente Convenio Número. Campos obligatorios. </translation>
    </message>
    <message>
        <source> Boleto </source>
        <translation> Boleto </translation>
    </message>
    <message>
        <source> não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.</source>
        <translation> no generado, verifique los campos Cedente Cuenta Número, Cedente Código Banco y/o Cedente Convenio Número. Campos obligatorios.</translation>
    </message>
    <message>
        <source>Boleto com título nosso número </source>
        <translation>Boleto con título nuestro número </translation>
    </message>
    <message>
        <source>Número do Banco, Conta e/ou Dígito Verificador Inválidos. </source>
        <translation>Número del banco, cuenta y/o dígito verificador inválidos. </translation>
    </message>
    <message>
        <source> não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. </source>
        <translation> no generado, número del banco, cuenta y/o dígito verificador inválidos. </translation>
    </message>
    <message>
        <source> não foi incluído. Retorno HTTP %1.</source>
        <translation> no fue incluido. Respuesta HTTP %1.</translation>
    </message>
    <message>
        <source> foi incluído.</source>
        <translation> fue incluido.</translation>
    </message>
    <message>
        <source>Ocorreu um erro:</source>
        <translation>Ocurrió un error:</translation>
    </message>
    <message>
        <source>a consulta dos títulos</source>
        <translation>la consulta de los títulos</translation>
    </message>
</context>
<context>
    <name>PlugBoletoEdoc</name>
    <message>
        <source>O serviço de registro de boletos não está disponível.</source>
        <translation>El servicio de registro de boletos no está disponible.</translation>
    </message>
</context>
<context>
    <name>PrinterService</name>
    <message>
        <source>Nenhuma impressora disponível</source>
        <translation>Ninguna impresora disponible</translation>
    </message>
</context>
<context>
    <name>PrintingShellService</name>
    <message>
        <source>Não há programa neste computador para abrir o arquivo. Ele foi gravado em:</source>
        <translation>No hay programa en este ordenador para abrir el archivo. Fue grabado en:</translation>
    </message>
</context>
<context>
    <name>PrivateTempFolder</name>
    <message>
        <source>Não foi possível criar a pasta temporária: </source>
        <translation>No fue posible crear la carpeta temporal: </translation>
    </message>
    <message>
        <source>Nome de arquivo inválido: </source>
        <translation>Nombre de archivo inválido: </translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>O Arquivo informado já existe. </source>
        <translation>El archivo informado ya existe. </translation>
    </message>
    <message>
        <source>Deseja sobrescrever o arquivo existente?</source>
        <translation>¿Desea sobrescribir el archivo existente?</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.</source>
        <translation>No fue posible iniciar Microsoft Excel u OpenOffice.</translation>
    </message>
    <message>
        <source>Verifique se algum destes softwares estão instalado!</source>
        <translation>¡Verifique si alguno de estos programas está instalado!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>ReportModel</name>
    <message>
        <source>Modelo de relatório inválido (linha %1): valor desconhecido &quot;%2&quot;</source>
        <translation>Modelo de informe inválido (línea %1): valor desconocido &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Modelo de relatório inválido (linha %1): %2</source>
        <translation>Modelo de informe inválido (línea %1): %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>No fue posible grabar el archivo %1</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1</source>
        <translation>No fue posible leer el archivo %1</translation>
    </message>
</context>
<context>
    <name>ReportPrint</name>
    <message>
        <source>Nenhuma impressora padrão definida</source>
        <translation>Ninguna impresora predeterminada definida</translation>
    </message>
    <message>
        <source>Impressora %1 não encontrada</source>
        <translation>Impresora %1 no encontrada</translation>
    </message>
    <message>
        <source>Visualização de relatórios não disponível</source>
        <translation>Visualización de informes no disponible</translation>
    </message>
    <message>
        <source>Dispositivo de impressão desconhecido: %1</source>
        <translation>Dispositivo de impresión desconocido: %1</translation>
    </message>
</context>
<context>
    <name>ReportRender</name>
    <message>
        <source>Não foi possível iniciar a impressão do relatório</source>
        <translation>No fue posible iniciar la impresión del informe</translation>
    </message>
    <message>
        <source>Relatório: o sub-relatório %1 não tem dados (%2)</source>
        <translation>Informe: el subinforme %1 no tiene datos (%2)</translation>
    </message>
    <message>
        <source>Relatório: o elemento %1 não tem dados (%2)</source>
        <translation>Informe: el elemento %1 no tiene datos (%2)</translation>
    </message>
    <message>
        <source>Relatório: campo %1 não encontrado</source>
        <translation>Informe: campo %1 no encontrado</translation>
    </message>
    <message>
        <source>Não foi informado o arquivo PDF do relatório</source>
        <translation>No se informó el archivo PDF del informe</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>No fue posible grabar el archivo %1</translation>
    </message>
</context>
<context>
    <name>RetornoConsulta</name>
    <message>
        <source>Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! <byte value="xd"/></source>
        <translation>¡Atención! ¡El Manager eDoc encontró problemas con este documento! ¡Verifique! <byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>ServicoAverbacaoCTe</name>
    <message>
        <source>Serviço de averbação de seguro do CT-e não instalado neste módulo.</source>
        <translation>Servicio de averiguación de seguro del CT-e no instalado en este módulo.</translation>
    </message>
</context>
<context>
    <name>ServicoSafeTrace</name>
    <message>
        <source>Serviço de integração Safe Trace não instalado neste módulo.</source>
        <translation>Servicio de integración Safe Trace no instalado en este módulo.</translation>
    </message>
</context>
<context>
    <name>ServicoViagemMonitoramento</name>
    <message>
        <source>Serviço de monitoramento de viagens (SOAP) não instalado neste módulo.</source>
        <translation>Servicio de monitoreo de viajes (SOAP) no instalado en este módulo.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>O arquivo de configuração %1 deve ser legível somente pelo seu dono</source>
        <translation>El archivo de configuración %1 debe ser legible solo por su dueño</translation>
    </message>
    <message>
        <source>Configuração %1 não informada</source>
        <translation>Configuración %1 no informada</translation>
    </message>
</context>
<context>
    <name>SiviraFullWebServiceSoap</name>
    <message>
        <source>Resposta de %1 sem retorno.</source>
        <translation>Respuesta de %1 sin retorno.</translation>
    </message>
    <message>
        <source>Resposta de %1 com Id inválido: &quot;%2&quot;.</source>
        <translation>Respuesta de %1 con Id inválido: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>O serviço de monitoramento de viagens é chamado sem WSDL neste módulo.</source>
        <translation>El servicio de monitoreo de viajes se invoca sin WSDL en este módulo.</translation>
    </message>
    <message>
        <source>Endereço do serviço de monitoramento de viagens não informado.</source>
        <translation>Dirección del servicio de monitoreo de viajes no informada.</translation>
    </message>
</context>
<context>
    <name>SpoolerCups</name>
    <message>
        <source>Falha ao imprimir na impressora </source>
        <translation>Falla al imprimir en la impresora </translation>
    </message>
</context>
<context>
    <name>TAverbacaoSeguroCTe</name>
    <message>
        <source>a averbação do CT-e</source>
        <translation>la certificación del seguro del CT-e</translation>
    </message>
    <message>
        <source>no portal de averbação da seguradora</source>
        <translation>en el portal de certificación de la aseguradora</translation>
    </message>
    <message>
        <source>O serviço de averbação é chamado sem WSDL neste módulo.</source>
        <translation>El servicio de averbación se llama sin WSDL en este módulo.</translation>
    </message>
    <message>
        <source>Endereço do serviço de averbação não configurado (%1).</source>
        <translation>Dirección del servicio de averbación no configurada (%1).</translation>
    </message>
    <message>
        <source>O endereço do serviço de averbação deve ser https: %1</source>
        <translation>La dirección del servicio de averbación debe ser https: %1</translation>
    </message>
</context>
<context>
    <name>TBoletoCobreBemX</name>
    <message>
        <source>É necessário informar o caminho das imagens nos Parâmetros Financeiro! </source>
        <translation>¡Es necesario informar la ruta de las imágenes en los Parámetros Financieros! </translation>
    </message>
    <message>
        <source>Nosso Número em branco ou Inválido (</source>
        <translation>Nosso Número en blanco o inválido (</translation>
    </message>
</context>
<context>
    <name>TCieloCheckout</name>
    <message>
        <source>no painel do checkout</source>
        <translation>en el panel del checkout</translation>
    </message>
    <message>
        <source>o pagamento do pedido %1</source>
        <translation>el pago del pedido %1</translation>
    </message>
    <message>
        <source>a captura do pagamento do pedido %1</source>
        <translation>la captura del pago del pedido %1</translation>
    </message>
    <message>
        <source>o cancelamento do pagamento do pedido %1</source>
        <translation>la anulación del pago del pedido %1</translation>
    </message>
    <message>
        <source>o link de pagamento do pedido %1</source>
        <translation>el enlace de pago del pedido %1</translation>
    </message>
    <message>
        <source>Retorno da API em formato inválido: %1</source>
        <translation>Respuesta de la API en formato inválido: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um valor inteiro válido.</source>
        <translation>&quot;%1&quot; no es un valor entero válido.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um valor numérico válido.</source>
        <translation>&quot;%1&quot; no es un valor numérico válido.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma data válida.</source>
        <translation>&quot;%1&quot; no es una fecha válida.</translation>
    </message>
    <message>
        <source>Erro ao capturar a transação: </source>
        <translation>Error al capturar la transacción: </translation>
    </message>
</context>
<context>
    <name>TClienteSoap</name>
    <message>
        <source>O serviço %1 não tem a operação %2.</source>
        <translation>El servicio %1 no tiene la operación %2.</translation>
    </message>
    <message>
        <source>A operação %1 do serviço %2 não é chamada por este módulo.</source>
        <translation>La operación %1 del servicio %2 no es llamada por este módulo.</translation>
    </message>
</context>
<context>
    <name>TCobTitulo</name>
    <message>
        <source>Nosso Número em branco ou Inválido (%1)!</source>
        <translation>¡Nuestro Número en blanco o inválido (%1)!</translation>
    </message>
    <message>
        <source>Visualização de boletos não disponível</source>
        <translation>Visualización de boletos no disponible</translation>
    </message>
    <message>
        <source>Impressão de boletos não disponível</source>
        <translation>Impresión de boletos no disponible</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>No fue posible grabar el archivo %1</translation>
    </message>
    <message>
        <source>Os boletos do lote já foram juntados</source>
        <translation>Los boletos del lote ya fueron unidos</translation>
    </message>
    <message>
        <source>Convênio %1 do Banco do Brasil com %2 dígitos: as regras do banco conhecem convênios de até 7 dígitos, e o boleto do nosso número %3 não foi gerado.</source>
        <translation>Convenio %1 del Banco do Brasil con %2 dígitos: las reglas del banco conocen convenios de hasta 7 dígitos, y el boleto del nosso número %3 no se generó.</translation>
    </message>
    <message>
        <source>Nosso número %1 com mais de %2 dígitos para o convênio %3 do Banco do Brasil: o boleto não foi gerado.</source>
        <translation>Nosso número %1 con más de %2 dígitos para el convenio %3 del Banco do Brasil: el boleto no se generó.</translation>
    </message>
    <message>
        <source>agência</source>
        <translation>agencia</translation>
    </message>
    <message>
        <source>dígito da agência</source>
        <translation>dígito de la agencia</translation>
    </message>
    <message>
        <source>conta</source>
        <translation>cuenta</translation>
    </message>
    <message>
        <source>dígito da conta</source>
        <translation>dígito de la cuenta</translation>
    </message>
    <message>
        <source>código do banco</source>
        <translation>código del banco</translation>
    </message>
    <message>
        <source>código do cedente</source>
        <translation>código del cedente</translation>
    </message>
    <message>
        <source>CPF/CNPJ do cedente</source>
        <translation>CPF/CNPJ del cedente</translation>
    </message>
    <message>
        <source>data do arquivo</source>
        <translation>fecha del archivo</translation>
    </message>
    <message>
        <source>número do arquivo</source>
        <translation>número del archivo</translation>
    </message>
    <message>
        <source>nosso número</source>
        <translation>nosso número</translation>
    </message>
    <message>
        <source>dígito do nosso número</source>
        <translation>dígito del nosso número</translation>
    </message>
    <message>
        <source>carteira</source>
        <translation>cartera</translation>
    </message>
    <message>
        <source>seu número</source>
        <translation>su número</translation>
    </message>
    <message>
        <source>data de vencimento</source>
        <translation>fecha de vencimiento</translation>
    </message>
    <message>
        <source>valor do documento</source>
        <translation>valor del documento</translation>
    </message>
    <message>
        <source>data do documento</source>
        <translation>fecha del documento</translation>
    </message>
    <message>
        <source>data de mora/juros</source>
        <translation>fecha de mora/intereses</translation>
    </message>
    <message>
        <source>valor de mora/juros</source>
        <translation>valor de mora/intereses</translation>
    </message>
    <message>
        <source>data do desconto</source>
        <translation>fecha del descuento</translation>
    </message>
    <message>
        <source>valor do desconto</source>
        <translation>valor del descuento</translation>
    </message>
    <message>
        <source>valor do IOF</source>
        <translation>valor del IOF</translation>
    </message>
    <message>
        <source>valor do abatimento</source>
        <translation>valor del abatimiento</translation>
    </message>
    <message>
        <source>CPF/CNPJ do sacado</source>
        <translation>CPF/CNPJ del pagador</translation>
    </message>
    <message>
        <source>CEP do sacado</source>
        <translation>CEP del pagador</translation>
    </message>
    <message>
        <source>prazo de protesto</source>
        <translation>plazo de protesto</translation>
    </message>
    <message>
        <source>prazo de baixa</source>
        <translation>plazo de baja</translation>
    </message>
    <message>
        <source>número sequencial do registro</source>
        <translation>número secuencial del registro</translation>
    </message>
    <message>
        <source>quantidade de registros</source>
        <translation>cantidad de registros</translation>
    </message>
    <message>
        <source>Campo %1 fora do limite em remessa: %2 não cabe nas posições %3 a %4 do header ou trailer do arquivo</source>
        <translation>Campo %1 fuera del límite en la remesa: %2 no cabe en las posiciones %3 a %4 del header o trailer del archivo</translation>
    </message>
    <message>
        <source>Campo %1 fora do limite em remessa: %2 não cabe nas posições %3 a %4 - Nosso número: %5 / Seu número: %6</source>
        <translation>Campo %1 fuera del límite en la remesa: %2 no cabe en las posiciones %3 a %4 - Nosso número: %5 / Su número: %6</translation>
    </message>
</context>
<context>
    <name>TColumnLimit</name>
    <message>
        <source>Valor fora do limite do campo: no máximo %1 dígitos antes da vírgula.</source>
        <translation>Valor fuera del límite del campo: como máximo %1 dígitos antes de la coma.</translation>
    </message>
</context>
<context>
    <name>TComObject</name>
    <message>
        <source>Componente COM não registrado: %1</source>
        <translation>Componente COM no registrado: %1</translation>
    </message>
    <message>
        <source>Método não suportado pelo objeto de automação: %1</source>
        <translation>Método no soportado por el objeto de automatización: %1</translation>
    </message>
    <message>
        <source>Índice fora da coleção: %1</source>
        <translation>Índice fuera de la colección: %1</translation>
    </message>
</context>
<context>
    <name>TConexao</name>
    <message>
        <source>o documento %1 %2</source>
        <translation>el documento %1 %2</translation>
    </message>
</context>
<context>
    <name>TCupomNFCe</name>
    <message>
        <source>Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: </source>
        <translation>Ocurrió el siguiente error al intentar generar el registro en la base de datos: </translation>
    </message>
    <message>
        <source>Erro ao buscar a Data Servidor</source>
        <translation>Error al buscar la fecha del servidor</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: </source>
        <translation>Ocurrió el siguiente error al actualizar la NFCe como autorizada: </translation>
    </message>
    <message>
        <source>Data de autorização inválida: </source>
        <translation>Fecha de autorización inválida: </translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: </source>
        <translation>Ocurrió el siguiente error al actualizar en la base de datos el XML de cancelación: </translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao gravar o XML de retorno: </source>
        <translation>Ocurrió el siguiente error al grabar el XML de retorno: </translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da NFCe para Denegada!<byte value="xd"/></source>
        <translation>¡Problemas al cambiar la situación de la NFCe a Denegada!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da NFCe para Digitação<byte value="xd"/></source>
        <translation>Problemas al cambiar la situación de la NFCe a Digitación<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da NFCe para Em Processamento!<byte value="xd"/></source>
        <translation>¡Problemas al cambiar la situación de la NFCe a En Procesamiento!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da NFCe para Não Transmitido<byte value="xd"/></source>
        <translation>Problemas al cambiar la situación de la NFCe a No Transmitido<byte value="xd"/></translation>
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
        <translation>Problemas al establecer la forma de emisión del CTe! </translation>
    </message>
    <message>
        <source>CTe: </source>
        <translation>CTe: </translation>
    </message>
    <message>
        <source> : Resultado: </source>
        <translation> : Resultado: </translation>
    </message>
    <message>
        <source>Montando lote de envio CTe...</source>
        <translation>Armando lote de envío CTe...</translation>
    </message>
    <message>
        <source> adicionado ao lote.</source>
        <translation> agregado al lote.</translation>
    </message>
    <message>
        <source>Enviando Lote...aguardando retorno da SEFAZ</source>
        <translation>Enviando Lote...esperando respuesta de la SEFAZ</translation>
    </message>
    <message>
        <source> enviado a SEFAZ.</source>
        <translation> enviado a la SEFAZ.</translation>
    </message>
    <message>
        <source> aguardando retorno da SEFAZ</source>
        <translation> esperando respuesta de la SEFAZ</translation>
    </message>
    <message>
        <source>SEFAZ: Serviço paralizado Momentaneamente</source>
        <translation>SEFAZ: Servicio paralizado Momentáneamente</translation>
    </message>
    <message>
        <source>SEFAZ: Serviço paralizado sem Previsão</source>
        <translation>SEFAZ: Servicio paralizado sin Previsión</translation>
    </message>
    <message>
        <source>CTe Resolvido, faça as correções e transmita novamente</source>
        <translation>CTe Resuelto, haga las correcciones y transmita nuevamente</translation>
    </message>
    <message>
        <source>Problemas ao setar a CTe em processamento<byte value="xd"/></source>
        <translation>Problemas al poner el CTe en procesamiento<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a CTe para Autorizada<byte value="xd"/></source>
        <translation>Problemas al poner el CTe como Autorizado<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a CTe para Denegada<byte value="xd"/></source>
        <translation>Problemas al poner el CTe como Denegado<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a CTe Cancelado<byte value="xd"/></source>
        <translation>Problemas al poner el CTe como Cancelado<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a CTe em digitação<byte value="xd"/></source>
        <translation>Problemas al poner el CTe en digitación<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar o XML no CTe!<byte value="xd"/></source>
        <translation>Problemas al grabar el XML en el CTe!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd"/>    O ducumento CT-e está com numeração<byte value="xd"/>      automática ativa no ManagerEdoc.</source>
        <translation>¡Atención! ¡Operación no permitida!<byte value="xd"/>    El documento CT-e tiene numeración<byte value="xd"/>      automática activa en el ManagerEdoc.</translation>
    </message>
    <message>
        <source>CTe Resolvido: o CTe está cancelado no Manager eDoc</source>
        <translation>CTe Resuelto: el CTe está cancelado en el Manager eDoc</translation>
    </message>
    <message>
        <source>, não fechado</source>
        <translation>, no cerrado</translation>
    </message>
    <message>
        <source> - NFe </source>
        <translation> - NFe </translation>
    </message>
    <message>
        <source>Problemas ao descartar CTe do Manager e-Doc!</source>
        <translation>¡Problemas al descartar el CTe del Manager e-Doc!</translation>
    </message>
</context>
<context>
    <name>TEnvioMDFe</name>
    <message>
        <source>Problemas ao setar a forma de Emissão do MDFe! </source>
        <translation>¡Problemas al cambiar la forma de emisión del MDFe! </translation>
    </message>
    <message>
        <source>Problemas ao setar a MDFe em processamento<byte value="xd"/></source>
        <translation>Problemas al cambiar el MDFe a procesamiento<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a MDFe para Autorizada<byte value="xd"/></source>
        <translation>Problemas al cambiar el MDFe a autorizado<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a MDFe para Encerrada<byte value="xd"/></source>
        <translation>Problemas al cambiar el MDFe a encerrado<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a MDFe Cancelado<byte value="xd"/></source>
        <translation>Problemas al cambiar el MDFe a cancelado<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a MDFe em digitação<byte value="xd"/></source>
        <translation>Problemas al cambiar el MDFe a digitación<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar o XML no MDFe!<byte value="xd"/></source>
        <translation>¡Problemas al guardar el XML en el MDFe!<byte value="xd"/></translation>
    </message>
    <message>
        <source>MDFe: %1 : Resultado: </source>
        <translation>MDFe: %1 : Resultado: </translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd"/>    O ducumento MDF-e está com numeração<byte value="xd"/>      automática ativa no ManagerEdoc.</source>
        <translation>¡Atención! ¡Operación no permitida!<byte value="xd"/>    El documento MDF-e tiene la numeración<byte value="xd"/>      automática activa en el ManagerEdoc.</translation>
    </message>
    <message>
        <source>Montando lote de envio MDFe...</source>
        <translation>Armando lote de envío MDFe...</translation>
    </message>
    <message>
        <source>MDFe %1 adicionado ao lote.</source>
        <translation>MDFe %1 agregado al lote.</translation>
    </message>
    <message>
        <source>Enviando Lote...aguardando retorno da SEFAZ</source>
        <translation>Enviando Lote...esperando respuesta de la SEFAZ</translation>
    </message>
    <message>
        <source>MDFe Resolvido, faça as correções e transmita novamente</source>
        <translation>MDFe resuelto, haga las correcciones y transmita nuevamente</translation>
    </message>
</context>
<context>
    <name>TEnvioNFCe</name>
    <message>
        <source>Atenção! Somente é permitido enviar NFCe em Digitação!<byte value="xd"/>Utilize o botão resolver caso tenha NFCe em Processamento.</source>
        <translation>¡Atención! ¡Solo se permite enviar NFCe en digitación!<byte value="xd"/>Utilice el botón resolver si tiene NFCe en procesamiento.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido resolver NFCe em Processamento!<byte value="xd"/>Utilize o botão enviar caso tenha NFCe em Digitação.</source>
        <translation>¡Atención! ¡Solo se permite resolver NFCe en procesamiento!<byte value="xd"/>Utilice el botón enviar si tiene NFCe en digitación.</translation>
    </message>
    <message>
        <source>Atenção! Informe o motivo da Contingência para prosseguir! </source>
        <translation>¡Atención! ¡Informe el motivo de la contingencia para continuar! </translation>
    </message>
    <message>
        <source>Término do Envio da %1 a SEFAZ</source>
        <translation>Fin del envío de la %1 a la SEFAZ</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd"/>    O ducumento NFC-e está com numeração<byte value="xd"/>      automática ativa no ManagerEdoc.</source>
        <translation>¡Atención! ¡Operación no permitida!<byte value="xd"/>    El documento NFC-e tiene numeración<byte value="xd"/>      automática activa en el ManagerEdoc.</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd"/>    O ducumento NF-e está com numeração<byte value="xd"/>      automática ativa no ManagerEdoc.</source>
        <translation>¡Atención! ¡Operación no permitida!<byte value="xd"/>    El documento NF-e tiene numeración<byte value="xd"/>      automática activa en el ManagerEdoc.</translation>
    </message>
    <message>
        <source>Início do Envio da %1 a SEFAZ</source>
        <translation>Inicio del envío de la %1 a la SEFAZ</translation>
    </message>
    <message>
        <source>   Enviando arquivo...</source>
        <translation>   Enviando archivo...</translation>
    </message>
    <message>
        <source>   Aguardando retorno da SEFAZ...</source>
        <translation>   Esperando la respuesta de la SEFAZ...</translation>
    </message>
    <message>
        <source>   Processando retorno da SEFAZ...</source>
        <translation>   Procesando la respuesta de la SEFAZ...</translation>
    </message>
    <message>
        <source>   E-mail enviado para: </source>
        <translation>   Correo enviado a: </translation>
    </message>
    <message>
        <source>   Autorizado o uso da NFCe</source>
        <translation>   Autorizado el uso de la NFCe</translation>
    </message>
    <message>
        <source>   Autorizado o uso da NFe</source>
        <translation>   Autorizado el uso de la NFe</translation>
    </message>
    <message>
        <source>Autorizado o uso da NFe</source>
        <translation>Autorizado el uso de la NFe</translation>
    </message>
    <message>
        <source>Autorizado o uso da NFCe, Autorização Fora Do Prazo</source>
        <translation>Autorizado el uso de la NFCe, autorización fuera de plazo</translation>
    </message>
    <message>
        <source>Autorizado o uso da NFCe</source>
        <translation>Autorizado el uso de la NFCe</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao buscar a situação da NFCe:</source>
        <translation>Ocurrió el siguiente error al buscar la situación de la NFCe:</translation>
    </message>
    <message>
        <source>Em Digitação</source>
        <translation>En digitación</translation>
    </message>
    <message>
        <source>Processamento</source>
        <translation>Procesamiento</translation>
    </message>
    <message>
        <source>NFe emitida em Contingência </source>
        <translation>NFe emitida en contingencia </translation>
    </message>
    <message>
        <source>NFCe emitida em Contingência </source>
        <translation>NFCe emitida en contingencia </translation>
    </message>
    <message>
        <source>Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! <byte value="xd"/></source>
        <translation>¡Atención! ¡El Manager eDoc encontró problemas con esta NFCe! ¡Verifique! <byte value="xd"/></translation>
    </message>
    <message>
        <source>Consultando a %1...</source>
        <translation>Consultando la %1...</translation>
    </message>
    <message>
        <source>Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem ser resolvidos!</source>
        <translation>¡Solo se pueden resolver los cupones en situación: Procesamiento, Registrado, Enviado o Recibido!</translation>
    </message>
    <message>
        <source>Resolvendo...</source>
        <translation>Resolviendo...</translation>
    </message>
    <message>
        <source>Tempo de processamento Sefaz..: </source>
        <translation>Tiempo de procesamiento Sefaz..: </translation>
    </message>
    <message>
        <source>O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.</source>
        <translation>El cupón está AUTORIZADO en la SEFAZ y en el sistema no. Se actualizará la situación en el sistema.</translation>
    </message>
    <message>
        <source>Atualização realizada!</source>
        <translation>¡Actualización realizada!</translation>
    </message>
    <message>
        <source>O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.</source>
        <translation>El cupón está CANCELADO en la SEFAZ y en el sistema no. Se actualizará la situación en el sistema.</translation>
    </message>
    <message>
        <source>Cancelamento da NFCe</source>
        <translation>Cancelación de la NFCe</translation>
    </message>
    <message>
        <source>Documento Não encontrado. Cupom foi ANULADA</source>
        <translation>Documento no encontrado. El cupón fue ANULADO</translation>
    </message>
    <message>
        <source>   Descartando %1...</source>
        <translation>   Descartando %1...</translation>
    </message>
    <message>
        <source>Consultando NFCe...</source>
        <translation>Consultando NFCe...</translation>
    </message>
    <message>
        <source>Término da Consulta.</source>
        <translation>Fin de la consulta.</translation>
    </message>
    <message>
        <source>Problemas ao descartar no Manager e-Doc! </source>
        <translation>¡Problemas al descartar en el Manager e-Doc! </translation>
    </message>
</context>
<context>
    <name>TEnvioNFSe</name>
    <message>
        <source>Montando lote de envio NFSe...</source>
        <translation>Montando lote de envío NFSe...</translation>
    </message>
    <message>
        <source>NFSe </source>
        <translation>NFSe </translation>
    </message>
    <message>
        <source> adicionada ao lote.</source>
        <translation> añadida al lote.</translation>
    </message>
    <message>
        <source>Enviando Lote...aguardando retorno...</source>
        <translation>Enviando Lote...esperando respuesta...</translation>
    </message>
    <message>
        <source>Resolvendo...</source>
        <translation>Resolviendo...</translation>
    </message>
    <message>
        <source>Consultando primeira tentativa...</source>
        <translation>Consultando primer intento...</translation>
    </message>
    <message>
        <source>  NFSe não localizada...</source>
        <translation>  NFSe no localizada...</translation>
    </message>
    <message>
        <source>Consultando segunda tentativa......</source>
        <translation>Consultando segundo intento......</translation>
    </message>
    <message>
        <source>Resolvendo NFSe...</source>
        <translation>Resolviendo NFSe...</translation>
    </message>
    <message>
        <source>  NFSe não localizada, envie-a novamente...</source>
        <translation>  NFSe no localizada, envíela nuevamente...</translation>
    </message>
    <message>
        <source>NFSe não encontrada no Manager e-Doc! CNPJ </source>
        <translation>¡NFSe no encontrada en el Manager e-Doc! CNPJ </translation>
    </message>
    <message>
        <source>Código Integração: </source>
        <translation>Código Integración: </translation>
    </message>
    <message>
        <source>Problemas ao descartar NFse do Manager e-Doc!</source>
        <translation>¡Problemas al descartar NFSe del Manager e-Doc!</translation>
    </message>
</context>
<context>
    <name>TEnvioNFe</name>
    <message>
        <source>Problemas ao setar a forma de Emissão para Contingência! </source>
        <translation>¡Problemas al establecer la forma de Emisión en Contingencia! </translation>
    </message>
    <message>
        <source>Código </source>
        <translation>Código </translation>
    </message>
    <message>
        <source>Montando lote de envio NFe...</source>
        <translation>Armando lote de envío NFe...</translation>
    </message>
    <message>
        <source>NFe </source>
        <translation>NFe </translation>
    </message>
    <message>
        <source> adicionado ao lote.</source>
        <translation> agregada al lote.</translation>
    </message>
    <message>
        <source>Enviando Lote...aguardando retorno da SEFAZ</source>
        <translation>Enviando Lote...esperando respuesta de la SEFAZ</translation>
    </message>
    <message>
        <source>Processando retorno...</source>
        <translation>Procesando respuesta...</translation>
    </message>
    <message>
        <source>Envio NFe...</source>
        <translation>Envío NFe...</translation>
    </message>
    <message>
        <source>Enviando NFe...aguardando retorno da SEFAZ</source>
        <translation>Enviando NFe...esperando respuesta de la SEFAZ</translation>
    </message>
    <message>
        <source>Problemas na Validação<byte value="xd"/></source>
        <translation>Problemas en la Validación<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a NFe em processamento<byte value="xd"/></source>
        <translation>Problemas al poner la NFe en procesamiento<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a NFe para Autorizada<byte value="xd"/></source>
        <translation>Problemas al poner la NFe como Autorizada<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da NFe para Denegada!<byte value="xd"/></source>
        <translation>¡Problemas al cambiar la situación de la NFe a Denegada!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd"/>    O ducumento NF-e está com numeração<byte value="xd"/>      automática ativa no ManagerEdoc.</source>
        <translation>¡Atención! ¡Operación no permitida!<byte value="xd"/>    El documento NF-e tiene numeración<byte value="xd"/>      automática activa en el ManagerEdoc.</translation>
    </message>
    <message>
        <source>Erro na Digitação da Nota Fiscal</source>
        <translation>Error en la Digitación de la Nota Fiscal</translation>
    </message>
    <message>
        <source>Problemas ao descartar NFe do Manager e-Doc!</source>
        <translation>¡Problemas al descartar la NFe del Manager e-Doc!</translation>
    </message>
</context>
<context>
    <name>TEventosNFCe</name>
    <message>
        <source>Cancelando %1...</source>
        <translation>Cancelando %1...</translation>
    </message>
    <message>
        <source>Fechamento de caixa já realizado.</source>
        <translation>Cierre de caja ya realizado.</translation>
    </message>
    <message>
        <source>   Evento Registrado e Vinculado a %1!</source>
        <translation>   ¡Evento registrado y vinculado a la %1!</translation>
    </message>
    <message>
        <source>Ocorreu um erro durante o cancelamento do Cupom! </source>
        <translation>¡Ocurrió un error durante la cancelación del cupón! </translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação &quot;Autorizada&quot;!</source>
        <translation>¡Atención! ¡Solo se permite cancelar una factura electrónica de consumidor en la situación &quot;Autorizada&quot;!</translation>
    </message>
    <message>
        <source>Não foi possível imprimir: nenhuma impressora aceitou o documento. O arquivo foi gravado em: </source>
        <translation>No fue posible imprimir: ninguna impresora aceptó el documento. El archivo se guardó en: </translation>
    </message>
    <message>
        <source>  Imprimindo...</source>
        <translation>  Imprimiendo...</translation>
    </message>
    <message>
        <source>  Gerando PDF...</source>
        <translation>  Generando PDF...</translation>
    </message>
    <message>
        <source>Enviando e-mail...</source>
        <translation>Enviando correo...</translation>
    </message>
    <message>
        <source>   E-mail enviado para: </source>
        <translation>   Correo enviado a: </translation>
    </message>
    <message>
        <source>Não existe chave gerada para recuperar o xml.</source>
        <translation>No existe clave generada para recuperar el xml.</translation>
    </message>
    <message>
        <source>Recuperando o xml...</source>
        <translation>Recuperando el xml...</translation>
    </message>
    <message>
        <source>   Arquivo xml gerado em: </source>
        <translation>   Archivo xml generado en: </translation>
    </message>
    <message>
        <source>Deseja visualizar o arquivo XML referente ao cupom nº %1?</source>
        <translation>¿Desea visualizar el archivo XML del cupón nº %1?</translation>
    </message>
    <message>
        <source>  Não foi possível recuperar o xml.</source>
        <translation>  No fue posible recuperar el xml.</translation>
    </message>
    <message>
        <source>Inutilização sem confirmação do Manager eDoc! A faixa foi gravada sem protocolo; inutilize a mesma faixa novamente para confirmá-la.</source>
        <translation>¡Inutilización sin confirmación del Manager eDoc! El rango fue grabado sin protocolo; inutilice el mismo rango nuevamente para confirmarlo.</translation>
    </message>
    <message>
        <source>Inutilização sem confirmação: retorno do Manager eDoc ilegível! Inutilize a mesma faixa novamente para confirmá-la.</source>
        <translation>Inutilización sin confirmación: ¡respuesta ilegible del Manager eDoc! Inutilice el mismo rango nuevamente para confirmarlo.</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del elemento seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
</context>
<context>
    <name>TF_DetalhesComponentePagFrete</name>
    <message>
        <source>Detalhes Componentes do Pagamento do Frete</source>
        <translation>Detalles Componentes del Pago del Flete</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Valor Componente</source>
        <translation>Valor Componente</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>TF_DetalhesInfoPagPrazo</name>
    <message>
        <source>Detalhes Informações do Pagamento a Prazo</source>
        <translation>Detalles Información del Pago a Plazo</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Valor Cuota</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localiza</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Búsqueda</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de verificación</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoProdutosExpedidos</name>
    <message>
        <source>Exportação de Produtos Expedidos</source>
        <translation>Exportación de Productos Expedidos</translation>
    </message>
    <message>
        <source> Destino </source>
        <translation> Destino </translation>
    </message>
    <message>
        <source> Origem </source>
        <translation> Origen </translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Ítem</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Número Caja</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Seq Item Lote</source>
        <translation>Sec. Ítem Lote</translation>
    </message>
    <message>
        <source>Insere o registro selecionado</source>
        <translation>Inserta el registro seleccionado</translation>
    </message>
    <message>
        <source>Insere todos registros</source>
        <translation>Inserta todos los registros</translation>
    </message>
    <message>
        <source>Retorna o registro selecionado</source>
        <translation>Devuelve el registro seleccionado</translation>
    </message>
    <message>
        <source>Retorna todos registros</source>
        <translation>Devuelve todos los registros</translation>
    </message>
    <message>
        <source>Pedido Inexistente, Cancelado ou já Faturado!</source>
        <translation>¡Pedido inexistente, cancelado o ya facturado!</translation>
    </message>
    <message>
        <source>Pedido Inexistente ou já Faturado!</source>
        <translation>¡Pedido inexistente o ya facturado!</translation>
    </message>
    <message>
        <source>Pedido de Origem e Destino iguais, verifique!</source>
        <translation>¡Pedido de origen y destino iguales, verifique!</translation>
    </message>
    <message>
        <source>Item Pedido inexistente!</source>
        <translation>¡Ítem de pedido inexistente!</translation>
    </message>
    <message>
        <source>O Pedido Origem possui itens com produto composto! É necessário transferir item a item!</source>
        <translation>¡El pedido de origen tiene ítems con producto compuesto! ¡Es necesario transferir ítem por ítem!</translation>
    </message>
    <message>
        <source>O Pedido Origem possui itens com produto similar! É necessário transferir item a item!</source>
        <translation>¡El pedido de origen tiene ítems con producto similar! ¡Es necesario transferir ítem por ítem!</translation>
    </message>
    <message>
        <source>.:: Confirmação ::.</source>
        <translation>.:: Confirmación ::.</translation>
    </message>
    <message>
        <source>Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?</source>
        <translation>¿Desea transferir las cajas seleccionadas y actualizar las cantidades de los ítems de pedido origen/destino?</translation>
    </message>
    <message>
        <source>Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?</source>
        <translation>¿Desea transferir todas las cajas y actualizar las cantidades de los ítems de pedido origen/destino?</translation>
    </message>
    <message>
        <source>Nenhum Registro encontrado para transferir !</source>
        <translation>¡Ningún registro encontrado para transferir!</translation>
    </message>
    <message>
        <source>Selecione o item de destino!</source>
        <translation>¡Seleccione el ítem de destino!</translation>
    </message>
    <message>
        <source>Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !</source>
        <translation>¡Seleccione la(s) etiqueta(s) manteniendo la tecla CTRL presionada y haciendo clic en la línea deseada!</translation>
    </message>
    <message>
        <source>É necessário selecionar o pedido onde se encontram as etiquetas !</source>
        <translation>¡Es necesario seleccionar el pedido donde se encuentran las etiquetas!</translation>
    </message>
    <message>
        <source>É necessário selecionar o pedido para onde serão movidas as etiquetas !</source>
        <translation>¡Es necesario seleccionar el pedido al que se moverán las etiquetas!</translation>
    </message>
    <message>
        <source>Não é permitido exportar caixas de Pedidos já Faturados!</source>
        <translation>¡No se permite exportar cajas de pedidos ya facturados!</translation>
    </message>
    <message>
        <source>Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em &quot;Transferência Expedição&quot; de todos os Pedidos de Destino</source>
        <translation>¡No es posible continuar con la cancelación porque quedaron ítems de la expedición por transferir al pedido de destino! Por favor, haga clic nuevamente en &quot;Transferencia Expedición&quot; de todos los pedidos de destino</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.</source>
        <translation>Los siguientes productos no están registrados en el pedido destino y no pudieron ser transferidos.</translation>
    </message>
    <message>
        <source>As caixas abaixo foram movidas por outro usuário depois que a lista foi lida e não foram transferidas; elas ficaram onde estão:</source>
        <translation>Las cajas abajo fueron movidas por otro usuario después de leída la lista y no fueron transferidas; quedaron donde están:</translation>
    </message>
    <message>
        <source>Caixa %1: não se encontra mais no pedido %2</source>
        <translation>Caja %1: ya no se encuentra en el pedido %2</translation>
    </message>
    <message>
        <source>Caixa %1: está agora no item %2 do pedido %3</source>
        <translation>Caja %1: está ahora en el ítem %2 del pedido %3</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>¡Fecha Inválida!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el Criterio de Selección!</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_ImprimeDocumento</name>
    <message>
        <source>Impressão de Documentos</source>
        <translation>Impresión de documentos</translation>
    </message>
    <message>
        <source>Parâmetros</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <source>&lt;Nenhum&gt;</source>
        <translation>&lt;Ninguno&gt;</translation>
    </message>
    <message>
        <source>Atenção! Documento não localizado. Por favor verifique.</source>
        <translation>¡Atención! Documento no encontrado. Por favor verifique.</translation>
    </message>
    <message>
        <source>Pressione Ctrl+ENTER para adicionar itens</source>
        <translation>Presione Ctrl+ENTER para agregar ítems</translation>
    </message>
    <message>
        <source>Informe um modelo antes !!!</source>
        <translation>¡¡¡Informe un modelo antes!!!</translation>
    </message>
    <message>
        <source>Problemas ao buscar o modelo. Verifique o cadastro de modelos!</source>
        <translation>Problemas al buscar el modelo. ¡Verifique el registro de modelos!</translation>
    </message>
    <message>
        <source>Não existe nenhum Software necessário para visualizar o documento!<byte value="xd"/>Verifique a instalação do Microsoft Office ou OpenOffice</source>
        <translation>¡No existe ningún software necesario para visualizar el documento!<byte value="xd"/>Verifique la instalación de Microsoft Office u OpenOffice</translation>
    </message>
    <message>
        <source>Processo Concluído!</source>
        <translation>¡Proceso concluido!</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o OpenOffice.<byte value="xd"/>
Verifique se este software está instalado!</source>
        <translation>No fue posible iniciar OpenOffice.<byte value="xd"/>
¡Verifique si este software está instalado!</translation>
    </message>
    <message>
        <source>Não foi possível acessar o modelo do OpenOffice.<byte value="xd"/>
Verifique se existe layout do modelo cadastrado ou se o mesmo não está sendo visualizado!</source>
        <translation>No fue posible acceder al modelo de OpenOffice.<byte value="xd"/>
¡Verifique si existe el diseño del modelo registrado o si no está siendo visualizado!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>.:: Aviso ::.</source>
        <translation>.:: Aviso ::.</translation>
    </message>
</context>
<context>
    <name>TF_IntegracaoMonitoramentoViagens</name>
    <message>
        <source>Localizando Rotas</source>
        <translation>Localizando rutas</translation>
    </message>
    <message>
        <source>Atenção! Data inicial &quot;</source>
        <translation>¡Atención! Fecha inicial &quot;</translation>
    </message>
    <message>
        <source>&quot; do recurso </source>
        <translation>&quot; del recurso </translation>
    </message>
    <message>
        <source> inválida, verifique no console de integração</source>
        <translation> inválida, verifique en la consola de integración</translation>
    </message>
    <message>
        <source>Atenção! Falha na Atualização de Rotas</source>
        <translation>¡Atención! Falla en la actualización de rutas</translation>
    </message>
    <message>
        <source>Nenhuma Roteirização Disponível...</source>
        <translation>Ningún ruteo disponible...</translation>
    </message>
    <message>
        <source>Rotas Localizadas</source>
        <translation>Rutas localizadas</translation>
    </message>
    <message>
        <source>Atenção! Veículo não cadastrado, verifique no console de integração</source>
        <translation>¡Atención! Vehículo no registrado, verifique en la consola de integración</translation>
    </message>
    <message>
        <source>Pedido não é da empresa corrente</source>
        <translation>El pedido no es de la empresa actual</translation>
    </message>
    <message>
        <source>Pedido já está vinculado a um romaneio</source>
        <translation>El pedido ya está vinculado a una lista de carga</translation>
    </message>
    <message>
        <source>Pedido cancelado</source>
        <translation>Pedido cancelado</translation>
    </message>
    <message>
        <source>Localizando Ítens Rotas...</source>
        <translation>Localizando ítems de rutas...</translation>
    </message>
    <message>
        <source>Atenção! Falha na Atualização de Ítens Rotas - </source>
        <translation>¡Atención! Falla en la actualización de ítems de rutas - </translation>
    </message>
    <message>
        <source>Cancelando Rota...</source>
        <translation>Cancelando ruta...</translation>
    </message>
    <message>
        <source>Atenção! Roteirização a cancelar não informada, nada foi enviado</source>
        <translation>¡Atención! Ruteo a cancelar no informado, no se envió nada</translation>
    </message>
    <message>
        <source>Atenção! Falha no Cancelamento da Roteirização - </source>
        <translation>¡Atención! Falla en la cancelación del ruteo - </translation>
    </message>
    <message>
        <source>Cancelando Pedidos...</source>
        <translation>Cancelando pedidos...</translation>
    </message>
    <message>
        <source>Roteirização Cancelada com sucesso...</source>
        <translation>Ruteo cancelado con éxito...</translation>
    </message>
    <message>
        <source>Falha! </source>
        <translation>¡Falla! </translation>
    </message>
    <message>
        <source>Atenção, código de aplicação do Trafegus não configurado: informe os três dígitos da aplicação na configuração MonitoramentoViagemCodigoAplicacao</source>
        <translation>Atención, código de aplicación de Trafegus no configurado: informe los tres dígitos de la aplicación en la configuración MonitoramentoViagemCodigoAplicacao</translation>
    </message>
    <message>
        <source>Buscando veículo</source>
        <translation>Buscando vehículo</translation>
    </message>
    <message>
        <source>Atenção! Falha na Busca de Veículo - </source>
        <translation>¡Atención! Falla en la búsqueda del vehículo - </translation>
    </message>
    <message>
        <source>Veículo não encontrado, iniciando inclusão do veículo</source>
        <translation>Vehículo no encontrado, iniciando la inclusión del vehículo</translation>
    </message>
    <message>
        <source>Veículo encontrado, iniciando atualização do veículo</source>
        <translation>Vehículo encontrado, iniciando la actualización del vehículo</translation>
    </message>
    <message>
        <source>Buscando motorista</source>
        <translation>Buscando conductor</translation>
    </message>
    <message>
        <source>Atenção! Falha na Busca de Motorista - </source>
        <translation>¡Atención! Falla en la búsqueda del conductor - </translation>
    </message>
    <message>
        <source>Motorista não encontrado, iniciando inclusão do motorista</source>
        <translation>Conductor no encontrado, iniciando la inclusión del conductor</translation>
    </message>
    <message>
        <source>Motorista encontrado, iniciando atualização do motorista</source>
        <translation>Conductor encontrado, iniciando la actualización del conductor</translation>
    </message>
    <message>
        <source>Buscando Ajudante</source>
        <translation>Buscando Ayudante</translation>
    </message>
    <message>
        <source>Atenção! Falha na Busca do Ajudante - </source>
        <translation>¡Atención! Falla en la búsqueda del ayudante - </translation>
    </message>
    <message>
        <source>Ajudante não encontrado, iniciando inclusão do ajudante</source>
        <translation>Ayudante no encontrado, iniciando la inclusión del ayudante</translation>
    </message>
    <message>
        <source>Ajudante encontrado, iniciando atualização do ajudante</source>
        <translation>Ayudante encontrado, iniciando la actualización del ayudante</translation>
    </message>
    <message>
        <source>Buscando Transportador</source>
        <translation>Buscando Transportista</translation>
    </message>
    <message>
        <source>Atenção! Falha na Busca do Transportador - </source>
        <translation>¡Atención! Falla en la búsqueda del transportista - </translation>
    </message>
    <message>
        <source>Transportador não encontrado, iniciando inclusão do transportador</source>
        <translation>Transportista no encontrado, iniciando la inclusión del transportista</translation>
    </message>
    <message>
        <source>Transportador encontrado</source>
        <translation>Transportista encontrado</translation>
    </message>
    <message>
        <source>Enviando veículo</source>
        <translation>Enviando vehículo</translation>
    </message>
    <message>
        <source>Veículo enviado com sucesso!</source>
        <translation>¡Vehículo enviado con éxito!</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Veículo - </source>
        <translation>¡Atención! Falla en el envío del vehículo - </translation>
    </message>
    <message>
        <source>Enviando Motorista</source>
        <translation>Enviando Conductor</translation>
    </message>
    <message>
        <source>Motorista enviado com sucesso!</source>
        <translation>¡Conductor enviado con éxito!</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Motorista - </source>
        <translation>¡Atención! Falla en el envío del conductor - </translation>
    </message>
    <message>
        <source>Enviando ajudante</source>
        <translation>Enviando ayudante</translation>
    </message>
    <message>
        <source>Ajudante enviado com sucesso!</source>
        <translation>¡Ayudante enviado con éxito!</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Ajudante - </source>
        <translation>¡Atención! Falla en el envío del ayudante - </translation>
    </message>
    <message>
        <source>Enviando Transportador</source>
        <translation>Enviando Transportista</translation>
    </message>
    <message>
        <source>Transportador enviado com sucesso!</source>
        <translation>¡Transportista enviado con éxito!</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Transportador - </source>
        <translation>¡Atención! Falla en el envío del transportista - </translation>
    </message>
    <message>
        <source>Atualizando veículo</source>
        <translation>Actualizando vehículo</translation>
    </message>
    <message>
        <source>Atualizando motorista</source>
        <translation>Actualizando conductor</translation>
    </message>
    <message>
        <source>Atenção! Falha na Atualização do Motorista - </source>
        <translation>¡Atención! Falla en la actualización del conductor - </translation>
    </message>
    <message>
        <source>Atualizando judante</source>
        <translation>Actualizando ayudante</translation>
    </message>
    <message>
        <source>Atenção! Falha na Atualização do Ajudante - </source>
        <translation>¡Atención! Falla en la actualización del ayudante - </translation>
    </message>
    <message>
        <source>Efetivando Viagem</source>
        <translation>Confirmando Viaje</translation>
    </message>
    <message>
        <source>Viagem Efetivada com sucesso!</source>
        <translation>¡Viaje confirmado con éxito!</translation>
    </message>
    <message>
        <source>Atenção! Falha na efetivação da viagem - </source>
        <translation>¡Atención! Falla en la confirmación del viaje - </translation>
    </message>
    <message>
        <source>Enviando Viagem</source>
        <translation>Enviando Viaje</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Viagem - </source>
        <translation>¡Atención! Falla en el envío del viaje - </translation>
    </message>
    <message>
        <source>Viagem enviado com sucesso!</source>
        <translation>¡Viaje enviado con éxito!</translation>
    </message>
    <message>
        <source>CancelarViagem</source>
        <translation>CancelarViaje</translation>
    </message>
    <message>
        <source>Viagem Cancelada com sucesso!</source>
        <translation>¡Viaje cancelado con éxito!</translation>
    </message>
    <message>
        <source>Atenção! Falha no cancelamento da viagem - </source>
        <translation>¡Atención! Falla en la cancelación del viaje - </translation>
    </message>
    <message>
        <source>Localizando Viagem Faturada</source>
        <translation>Localizando viaje facturado</translation>
    </message>
    <message>
        <source>Viagem Faturada não encontrada</source>
        <translation>Viaje facturado no encontrado</translation>
    </message>
    <message>
        <source>Viagem Faturada encontrada</source>
        <translation>Viaje facturado encontrado</translation>
    </message>
    <message>
        <source>Atenção! Falha no Localiza Viagem Faturada - </source>
        <translation>¡Atención! Falla al localizar el viaje facturado - </translation>
    </message>
    <message>
        <source>, verifique no console de integração</source>
        <translation>, verifique en la consola de integración</translation>
    </message>
    <message>
        <source>Enviando Viagem Faturada</source>
        <translation>Enviando viaje facturado</translation>
    </message>
    <message>
        <source>Viagem Faturada enviada com sucesso</source>
        <translation>Viaje facturado enviado con éxito</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Viagem Faturada - </source>
        <translation>¡Atención! Falla en el envío del viaje facturado - </translation>
    </message>
    <message>
        <source>Entrega não encontrada</source>
        <translation>Entrega no encontrada</translation>
    </message>
    <message>
        <source>Entrega encontrada</source>
        <translation>Entrega encontrada</translation>
    </message>
    <message>
        <source>Atenção! Falha no Localiza Entrega - </source>
        <translation>¡Atención! Falla al localizar la entrega - </translation>
    </message>
    <message>
        <source>Entrega enviada com sucesso</source>
        <translation>Entrega enviada con éxito</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Entrega - </source>
        <translation>¡Atención! Falla en el envío de la entrega - </translation>
    </message>
    <message>
        <source>Nota Fiscal enviada com sucesso</source>
        <translation>Factura enviada con éxito</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Notas Fiscais - </source>
        <translation>¡Atención! Falla en el envío de las facturas - </translation>
    </message>
    <message>
        <source>Enviando Itens da Nota Fiscal</source>
        <translation>Enviando ítems de la factura</translation>
    </message>
    <message>
        <source>Item Nota Fiscal: </source>
        <translation>Ítem de factura: </translation>
    </message>
    <message>
        <source> já está integrado com Ravex</source>
        <translation> ya está integrado con Ravex</translation>
    </message>
    <message>
        <source>Itens da Nota Fiscal enviado com sucesso...</source>
        <translation>Ítems de la factura enviados con éxito...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Itens da Nota Fiscal - </source>
        <translation>¡Atención! Falla en el envío de ítems de la factura - </translation>
    </message>
    <message>
        <source>Cancelando Viagem Faturada</source>
        <translation>Cancelando viaje facturado</translation>
    </message>
    <message>
        <source>Viagem Faturada cancelada com sucesso</source>
        <translation>Viaje facturado cancelado con éxito</translation>
    </message>
    <message>
        <source>Atenção! Falha no Cancelamento da Viagem Faturada - </source>
        <translation>¡Atención! Falla en la cancelación del viaje facturado - </translation>
    </message>
    <message>
        <source>Enviando Tipo de Cliente...</source>
        <translation>Enviando tipo de cliente...</translation>
    </message>
    <message>
        <source>Tipo de Cliente enviado com sucesso...</source>
        <translation>Tipo de cliente enviado con éxito...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Grupo de Referência - </source>
        <translation>¡Atención! Falla en el envío del grupo de referencia - </translation>
    </message>
    <message>
        <source>Enviando Ponto de Referencia...</source>
        <translation>Enviando punto de referencia...</translation>
    </message>
    <message>
        <source>Ponto de Referência enviado com sucesso...</source>
        <translation>Punto de referencia enviado con éxito...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Ponto de Referência - </source>
        <translation>¡Atención! Falla en el envío del punto de referencia - </translation>
    </message>
    <message>
        <source>Alterando Ponto de Referência...</source>
        <translation>Modificando punto de referencia...</translation>
    </message>
    <message>
        <source>Ponto de Referência alterado com sucesso...</source>
        <translation>Punto de referencia modificado con éxito...</translation>
    </message>
    <message>
        <source>Atenção! Falha na Alteração do Ponto de Referência - </source>
        <translation>¡Atención! Falla en la modificación del punto de referencia - </translation>
    </message>
    <message>
        <source>Buscando Estado...</source>
        <translation>Buscando estado...</translation>
    </message>
    <message>
        <source>Atenção! Falha no ObterEstado - </source>
        <translation>¡Atención! Falla en ObterEstado - </translation>
    </message>
    <message>
        <source>Estado encontrado com sucesso...</source>
        <translation>Estado encontrado con éxito...</translation>
    </message>
    <message>
        <source>Estado não encontrada</source>
        <translation>Estado no encontrado</translation>
    </message>
    <message>
        <source>Buscando Cidade...</source>
        <translation>Buscando ciudad...</translation>
    </message>
    <message>
        <source>Cidade encontrado com sucesso...</source>
        <translation>Ciudad encontrada con éxito...</translation>
    </message>
    <message>
        <source>Cidade não encontrada</source>
        <translation>Ciudad no encontrada</translation>
    </message>
    <message>
        <source>Enviando Produto: </source>
        <translation>Enviando producto: </translation>
    </message>
    <message>
        <source>Produto: </source>
        <translation>Producto: </translation>
    </message>
    <message>
        <source> enviado com sucesso!</source>
        <translation> enviado con éxito!</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Produto - </source>
        <translation>¡Atención! Falla en el envío del producto - </translation>
    </message>
    <message>
        <source>Enviando Pedido</source>
        <translation>Enviando pedido</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Pedido - </source>
        <translation>¡Atención! Falla en el envío del pedido - </translation>
    </message>
    <message>
        <source>Enviando Item: </source>
        <translation>Enviando ítem: </translation>
    </message>
    <message>
        <source>Itens do Pedido: </source>
        <translation>Ítems del pedido: </translation>
    </message>
    <message>
        <source> enviado com sucesso...</source>
        <translation> enviado con éxito...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio de Itens do Pedido - </source>
        <translation>¡Atención! Falla en el envío de ítems del pedido - </translation>
    </message>
    <message>
        <source>Enviando Tipo Veículo...</source>
        <translation>Enviando tipo de vehículo...</translation>
    </message>
    <message>
        <source>Tipo Veículo enviado com sucesso...</source>
        <translation>Tipo de vehículo enviado con éxito...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Tipo Veículo - </source>
        <translation>¡Atención! Falla en el envío del tipo de vehículo - </translation>
    </message>
    <message>
        <source>Localizando Transportadora...</source>
        <translation>Localizando transportista...</translation>
    </message>
    <message>
        <source>Atualização Transportadora enviado com sucesso...</source>
        <translation>Actualización de transportista enviada con éxito...</translation>
    </message>
    <message>
        <source>Atenção! Falha na Consulta da Transportadora - </source>
        <translation>¡Atención! Falla en la consulta del transportista - </translation>
    </message>
    <message>
        <source>Enviando Veículo</source>
        <translation>Enviando vehículo</translation>
    </message>
    <message>
        <source>Veículo enviado com sucesso...</source>
        <translation>Vehículo enviado con éxito...</translation>
    </message>
    <message>
        <source>Atenção! Falha no Envio do Veículo - </source>
        <translation>¡Atención! Falla en el envío del vehículo - </translation>
    </message>
    <message>
        <source>Enviando Atualização Veículo...</source>
        <translation>Enviando actualización del vehículo...</translation>
    </message>
    <message>
        <source>Atenção! Falha na Atualização do Veículo - </source>
        <translation>¡Atención! Falla en la actualización del vehículo - </translation>
    </message>
    <message>
        <source>Cancelando Liberação de Viagem</source>
        <translation>Cancelando liberación del viaje</translation>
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
        <translation>Liberación del viaje cancelada</translation>
    </message>
    <message>
        <source>Atenção! Falha no Cancelamento da Liberação da Viagem - </source>
        <translation>¡Atención! Falla en la cancelación de la liberación del viaje - </translation>
    </message>
    <message>
        <source>Integração Monitoramento de Viagens</source>
        <translation>Integración Monitoreo de Viajes</translation>
    </message>
    <message>
        <source>Romaneio:</source>
        <translation>Romaneo:</translation>
    </message>
    <message>
        <source>Transportador:</source>
        <translation>Transportista:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Placa:</translation>
    </message>
    <message>
        <source>Operações</source>
        <translation>Operaciones</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Envía</translation>
    </message>
    <message>
        <source>Resolve</source>
        <translation>Resuelve</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Envia Carga</source>
        <translation>Envía Carga</translation>
    </message>
    <message>
        <source>Processa Retorno</source>
        <translation>Procesa Retorno</translation>
    </message>
    <message>
        <source>Cancelar Rotas</source>
        <translation>Cancelar Rutas</translation>
    </message>
    <message>
        <source>Envia Pedidos</source>
        <translation>Envía Pedidos</translation>
    </message>
    <message>
        <source>Progresso</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Atenção! Confirma o cancelamento?!</source>
        <translation>¡Atención! ¿¡Confirma la cancelación?!</translation>
    </message>
    <message>
        <source>Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento</source>
        <translation>Atención, API para comunicación con el sistema de monitoreo no parametrizada. Verifique en los Parámetros Comerciales, pestaña Sistema Monitoreo</translation>
    </message>
    <message>
        <source>Atenção viagem não liberada!</source>
        <translation>¡Atención, viaje no liberado!</translation>
    </message>
    <message>
        <source>Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento</source>
        <translation>Atención, Código PGR Estándar para comunicación con el sistema de monitoreo no parametrizado. Verifique en los Parámetros Comerciales, pestaña Sistema Monitoreo</translation>
    </message>
    <message>
        <source>Atenção Viagem Agendada, utilize a opção resolve!</source>
        <translation>¡Atención, Viaje Programado, utilice la opción resuelve!</translation>
    </message>
    <message>
        <source>Atenção, Viagem Cancelada</source>
        <translation>Atención, Viaje Cancelado</translation>
    </message>
    <message>
        <source>Atenção, viagem não enviada, utilize o botão Envia</source>
        <translation>Atención, viaje no enviado, utilice el botón Envía</translation>
    </message>
    <message>
        <source>Viagem Liberada</source>
        <translation>Viaje Liberado</translation>
    </message>
    <message>
        <source>Atenção Viagem Cancelada</source>
        <translation>Atención Viaje Cancelado</translation>
    </message>
    <message>
        <source>Viagem em Liberação, utilize a opção Resolve</source>
        <translation>Viaje en Liberación, utilice la opción Resuelve</translation>
    </message>
    <message>
        <source>Atenção Viagem Enviada!</source>
        <translation>¡Atención, Viaje Enviado!</translation>
    </message>
    <message>
        <source>Atenção, pedido </source>
        <translation>Atención, pedido </translation>
    </message>
    <message>
        <source> não possui id de monitoramento informado </source>
        <translation> no tiene id de monitoreo informado </translation>
    </message>
    <message>
        <source> não possui poi de monitoramento informado </source>
        <translation> no tiene poi de monitoreo informado </translation>
    </message>
    <message>
        <source>Atenção, recurso login não parametrizado no Console de Integração</source>
        <translation>Atención, recurso login no parametrizado en la Consola de Integración</translation>
    </message>
    <message>
        <source>Atenção, recurso </source>
        <translation>Atención, recurso </translation>
    </message>
    <message>
        <source> não parametrizado na API </source>
        <translation> no parametrizado en la API </translation>
    </message>
    <message>
        <source>, verifique no console de Integração.</source>
        <translation>, verifique en la consola de Integración.</translation>
    </message>
    <message>
        <source>Token não encontrado na resposta</source>
        <translation>Token no encontrado en la respuesta</translation>
    </message>
    <message>
        <source>Erro ao executar </source>
        <translation>Error al ejecutar </translation>
    </message>
    <message>
        <source>Falha de Comunicação, verifique a URL no Cadastro de API</source>
        <translation>Falla de Comunicación, verifique la URL en el Registro de API</translation>
    </message>
    <message>
        <source>Falha de Comunicação, verifique as regras de Acesso a Internet</source>
        <translation>Falla de Comunicación, verifique las reglas de Acceso a Internet</translation>
    </message>
    <message>
        <source>Acesso não Autorizado, verifique as Credenciais no Cadastro de API</source>
        <translation>Acceso no Autorizado, verifique las Credenciales en el Registro de API</translation>
    </message>
    <message>
        <source>Falha de Comunicação</source>
        <translation>Falla de Comunicación</translation>
    </message>
    <message>
        <source>Integração Monitoramento de Viagens..</source>
        <translation>Integración Monitoreo de Viajes..</translation>
    </message>
    <message>
        <source>Enviando Carregamento dos Pedidos</source>
        <translation>Enviando Carga de los Pedidos</translation>
    </message>
    <message>
        <source>Carregamento de Pedidos confirmado</source>
        <translation>Carga de Pedidos confirmada</translation>
    </message>
    <message>
        <source>Atenção! Falha na Confirmação do Carregamento de Pedidos - </source>
        <translation>¡Atención! Falla en la Confirmación de la Carga de Pedidos - </translation>
    </message>
    <message>
        <source>, verique no console de integração</source>
        <translation>, verifique en la consola de integración</translation>
    </message>
    <message>
        <source>Enviando Liberação de Viagem</source>
        <translation>Enviando Liberación de Viaje</translation>
    </message>
    <message>
        <source>Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo sistema de monitoramento</source>
        <translation>Liberación de Viaje enviada, utilice el botón Resuelve para verificar si el Viaje fue Liberado por el sistema de monitoreo</translation>
    </message>
    <message>
        <source>Atenção! Falha na Liberação da Viagem - </source>
        <translation>¡Atención! Falla en la Liberación del Viaje - </translation>
    </message>
    <message>
        <source>Consultando Liberação de Viagem</source>
        <translation>Consultando Liberación de Viaje</translation>
    </message>
    <message>
        <source>Processo de Liberação Viagem pendente no Pathfind</source>
        <translation>Proceso de Liberación de Viaje pendiente en Pathfind</translation>
    </message>
    <message>
        <source>Processo de Liberação de Viagem Concluído</source>
        <translation>Proceso de Liberación de Viaje Concluido</translation>
    </message>
    <message>
        <source>a autenticação do romaneio %1</source>
        <translation>la autenticación de la hoja de carga %1</translation>
    </message>
    <message>
        <source>o romaneio %1</source>
        <translation>la hoja de carga %1</translation>
    </message>
    <message>
        <source>no sistema de roteirização</source>
        <translation>en el sistema de ruteo</translation>
    </message>
    <message>
        <source>no sistema de gerenciamento de risco</source>
        <translation>en el sistema de gestión de riesgo</translation>
    </message>
    <message>
        <source>no sistema de monitoramento de entregas</source>
        <translation>en el sistema de monitoreo de entregas</translation>
    </message>
    <message>
        <source>a viagem faturada do romaneio %1</source>
        <translation>el viaje facturado de la hoja de carga %1</translation>
    </message>
    <message>
        <source>Atenção! A Viagem Faturada foi encontrada sem identificador na resposta, verifique no console de integração</source>
        <translation>¡Atención! El Viaje Facturado se encontró sin identificador en la respuesta, verifique en la consola de integración</translation>
    </message>
    <message>
        <source>a entrega do pedido %1</source>
        <translation>la entrega del pedido %1</translation>
    </message>
    <message>
        <source>Atenção! A Entrega foi encontrada sem identificador na resposta, verifique no console de integração</source>
        <translation>¡Atención! La Entrega se encontró sin identificador en la respuesta, verifique en la consola de integración</translation>
    </message>
    <message>
        <source>a nota fiscal %1 série %2</source>
        <translation>la factura %1 serie %2</translation>
    </message>
    <message>
        <source>o item %1 da nota fiscal %2</source>
        <translation>el ítem %1 de la factura %2</translation>
    </message>
    <message>
        <source>o cancelamento da viagem faturada do romaneio %1</source>
        <translation>la anulación del viaje facturado de la hoja de carga %1</translation>
    </message>
    <message>
        <source>a roteirização %1</source>
        <translation>el ruteo %1</translation>
    </message>
    <message>
        <source>as rotas do período</source>
        <translation>las rutas del período</translation>
    </message>
    <message>
        <source>os pedidos da rota %1</source>
        <translation>los pedidos de la ruta %1</translation>
    </message>
    <message>
        <source>a viagem do romaneio %1</source>
        <translation>el viaje de la hoja de carga %1</translation>
    </message>
    <message>
        <source>Integrando Pedido </source>
        <translation>Integrando pedido </translation>
    </message>
    <message>
        <source>Cidade e Estado já parametrizados...</source>
        <translation>Ciudad y estado ya parametrizados...</translation>
    </message>
    <message>
        <source>Pedido </source>
        <translation>Pedido </translation>
    </message>
    <message>
        <source> integrado com sucesso...</source>
        <translation> integrado con éxito...</translation>
    </message>
    <message>
        <source>Atenção, veículo não informado pela roteirização de pedidos</source>
        <translation>Atención, vehículo no informado por el ruteo de pedidos</translation>
    </message>
    <message>
        <source>Transportadora não localizada</source>
        <translation>Transportista no encontrado</translation>
    </message>
    <message>
        <source>Viagem já está integrado com Ravex</source>
        <translation>El viaje ya está integrado con Ravex</translation>
    </message>
    <message>
        <source>Localizando Entrega: </source>
        <translation>Localizando entrega: </translation>
    </message>
    <message>
        <source>Enviando Entrega</source>
        <translation>Enviando entrega</translation>
    </message>
    <message>
        <source>Entrega do pedido: </source>
        <translation>Entrega del pedido: </translation>
    </message>
    <message>
        <source>Entrega já está integrado com Ravex</source>
        <translation>La entrega ya está integrada con Ravex</translation>
    </message>
    <message>
        <source>Enviando Notas Fiscais</source>
        <translation>Enviando facturas</translation>
    </message>
    <message>
        <source>Nota Fiscal Documento: </source>
        <translation>Documento de factura: </translation>
    </message>
    <message>
        <source> Série: </source>
        <translation> Serie: </translation>
    </message>
    <message>
        <source>Verificando Itens Pendentes de Nota Fiscal Integrada</source>
        <translation>Verificando ítems pendientes de factura integrada</translation>
    </message>
    <message>
        <source>Notas Fiscal Concluída</source>
        <translation>Facturas concluidas</translation>
    </message>
    <message>
        <source>Iniciando Roteirização</source>
        <translation>Iniciando ruteo</translation>
    </message>
    <message>
        <source>Roteirização id: </source>
        <translation>Ruteo id: </translation>
    </message>
    <message>
        <source> já importada no romaneio </source>
        <translation> ya importado en la lista de carga </translation>
    </message>
    <message>
        <source> concluída...</source>
        <translation> concluido...</translation>
    </message>
</context>
<context>
    <name>TF_Inutilizacao_CTe</name>
    <message>
        <source>Inutilização CTe</source>
        <translation>Inutilización CTe</translation>
    </message>
    <message>
        <source>&amp;Inutilizar</source>
        <translation>&amp;Inutilizar</translation>
    </message>
    <message>
        <source>Inutiliza faixa de numeração</source>
        <translation>Inutiliza rango de numeración</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Faixa Inicial</source>
        <translation>Rango Inicial</translation>
    </message>
    <message>
        <source>Faixa Final</source>
        <translation>Rango Final</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocolo</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Deseja realmente Inutilizar essa faixa de numeração?</source>
        <translation>¿Desea realmente Inutilizar este rango de numeración?</translation>
    </message>
    <message>
        <source>Problemas ao Inutilizar numeração!</source>
        <translation>¡Problemas al Inutilizar numeración!</translation>
    </message>
    <message>
        <source>Parâmetros não cadastrados para empresa </source>
        <translation>Parámetros no registrados para la empresa </translation>
    </message>
    <message>
        <source>! Por Favor verifique!</source>
        <translation>! ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>Problemas ao inutilizar faixa de numeração!</source>
        <translation>¡Problemas al inutilizar el rango de numeración!</translation>
    </message>
    <message>
        <source>O Campo faixa inicial deve ser preenchido!</source>
        <translation>¡El campo rango inicial debe ser llenado!</translation>
    </message>
    <message>
        <source>O Campo faixa final deve ser preenchido!</source>
        <translation>¡El campo rango final debe ser llenado!</translation>
    </message>
    <message>
        <source>O Campo Série deve ser preenchido!</source>
        <translation>¡El campo Serie debe ser llenado!</translation>
    </message>
    <message>
        <source>O Emitente deve ser preenchido!</source>
        <translation>¡El Emisor debe ser llenado!</translation>
    </message>
    <message>
        <source>O Campo motivo deve ser preenchido e ter mais de 15 caracteres!</source>
        <translation>¡El campo motivo debe ser llenado y tener más de 15 caracteres!</translation>
    </message>
    <message>
        <source>O campo faixa inicial deve ser um número inteiro de 1 a %1!</source>
        <translation>¡El campo rango inicial debe ser un número entero de 1 a %1!</translation>
    </message>
    <message>
        <source>O campo faixa final deve ser um número inteiro de 1 a %1!</source>
        <translation>¡El campo rango final debe ser un número entero de 1 a %1!</translation>
    </message>
    <message>
        <source>O campo faixa inicial não pode ser maior que o campo faixa final!</source>
        <translation>¡El campo rango inicial no puede ser mayor que el campo rango final!</translation>
    </message>
    <message>
        <source>%1 série %2</source>
        <translation>%1 serie %2</translation>
    </message>
    <message>
        <source>A faixa de numeração %1 a %2 já foi inutilizada! Protocolo: %3</source>
        <translation>¡El rango de numeración %1 a %2 ya fue inutilizado! Protocolo: %3</translation>
    </message>
    <message>
        <source>A faixa de numeração %1 a %2 da série %3 já foi inutilizada! Protocolo: %4</source>
        <translation>¡El rango de numeración %1 a %2 de la serie %3 ya fue inutilizado! Protocolo: %4</translation>
    </message>
    <message>
        <source>A faixa continua gravada sem protocolo: o Manager eDoc não confirmou a inutilização.</source>
        <translation>El rango sigue grabado sin protocolo: el Manager eDoc no confirmó la inutilización.</translation>
    </message>
    <message>
        <source>Inutilização sem confirmação do Manager eDoc! A faixa foi gravada sem protocolo; inutilize a mesma faixa novamente para confirmá-la.</source>
        <translation>¡Inutilización sin confirmación del Manager eDoc! El rango fue grabado sin protocolo; inutilice el mismo rango nuevamente para confirmarlo.</translation>
    </message>
    <message>
        <source>Série %1: número %2</source>
        <translation>Serie %1: número %2</translation>
    </message>
    <message>
        <source>Série %1: números %2 a %3</source>
        <translation>Serie %1: números %2 a %3</translation>
    </message>
</context>
<context>
    <name>TF_Inutilizacao_eDoc</name>
    <message>
        <source>Inutilização</source>
        <translation>Inutilización</translation>
    </message>
    <message>
        <source>&amp;Inutilizar</source>
        <translation>&amp;Inutilizar</translation>
    </message>
    <message>
        <source>Inutiliza faixa de numeração</source>
        <translation>Inutiliza rango de numeración</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Faixa Inicial</source>
        <translation>Rango Inicial</translation>
    </message>
    <message>
        <source>Faixa Final</source>
        <translation>Rango Final</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocolo</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Problemas ao Inutilizar numeração!</source>
        <translation>¡Problemas al Inutilizar numeración!</translation>
    </message>
    <message>
        <source>Problemas ao inutilizar faixa de numeração!</source>
        <translation>¡Problemas al inutilizar rango de numeración!</translation>
    </message>
    <message>
        <source>0 - Entrada</source>
        <translation>0 - Entrada</translation>
    </message>
    <message>
        <source>1 - Saída</source>
        <translation>1 - Salida</translation>
    </message>
</context>
<context>
    <name>TF_LayoutNotaFiscal</name>
    <message>
        <source>Layout Nota Fiscal</source>
        <translation>Layout Nota Fiscal</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>TF_LayoutNotaFiscalDetalhe</name>
    <message>
        <source>Detalhes Layout Nota Fiscal</source>
        <translation>Detalles Layout Nota Fiscal</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>A&amp;brir Arquivo</source>
        <translation>A&amp;brir Archivo</translation>
    </message>
    <message>
        <source>É necessário preencher o campo Descrição! Por favor, verifique!</source>
        <translation>¡Es necesario completar el campo Descripción! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Gerador de Relatórios</source>
        <translation>Generador de Informes</translation>
    </message>
    <message>
        <source>Deseja salvar as alterações?</source>
        <translation>¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Layout %1 não encontrado</source>
        <translation>Layout %1 no encontrado</translation>
    </message>
</context>
<context>
    <name>TF_MDFe</name>
    <message>
        <source>Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>Manifiesto Electrónico de Documentos Fiscales - MDFe</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>e&amp;Doc</source>
        <translation>e&amp;Doc</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de verificación</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>MDFe</source>
        <translation>MDFe</translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>CTe Embarcado</source>
        <translation>CTe Embarcado</translation>
    </message>
    <message>
        <source>até</source>
        <translation>hasta</translation>
    </message>
    <message>
        <source>Período Emissão</source>
        <translation>Período Emisión</translation>
    </message>
    <message>
        <source>Encerrados</source>
        <translation>Cerrados</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Mod.</source>
        <translation>Mod.</translation>
    </message>
    <message>
        <source>Esp.</source>
        <translation>Esp.</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Peso Total</translation>
    </message>
    <message>
        <source>Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Emisor está inactivo en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Código do Motorista inválido!</source>
        <translation>ATENCIÓN: ¡Código del Conductor inválido!</translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Conductor está inactivo en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Código do Veículo inválido!</source>
        <translation>ATENCIÓN: ¡Código del Vehículo inválido!</translation>
    </message>
    <message>
        <source>ATENÇÃO: MDFe inválido!</source>
        <translation>ATENCIÓN: ¡MDFe inválido!</translation>
    </message>
    <message>
        <source>Série: </source>
        <translation>Serie: </translation>
    </message>
    <message>
        <source> -  Chave: </source>
        <translation> -  Clave: </translation>
    </message>
    <message>
        <source> -  Data Emissão: </source>
        <translation> -  Fecha Emisión: </translation>
    </message>
    <message>
        <source>Atenção! Informe o Emitente!</source>
        <translation>¡Atención! ¡Informe el Emisor!</translation>
    </message>
    <message>
        <source>Operação não permitida! Empresa relacionada ao Emitente diferente da empresa selecionada!</source>
        <translation>¡Operación no permitida! ¡Empresa relacionada con el Emisor diferente de la empresa seleccionada!</translation>
    </message>
    <message>
        <source>É obrigatório escolher o emitente antes de gerenciar a transmissão do MDFe!</source>
        <translation>¡Es obligatorio elegir el emisor antes de gestionar la transmisión del MDFe!</translation>
    </message>
    <message>
        <source>Por favor selecione um MDFe para continuar!</source>
        <translation>¡Por favor seleccione un MDFe para continuar!</translation>
    </message>
    <message>
        <source>O console de documentos eletrônicos ainda não está disponível. Os MDFe selecionados ficaram reservados para a transmissão.</source>
        <translation>La consola de documentos electrónicos aún no está disponible. Los MDFe seleccionados quedaron reservados para la transmisión.</translation>
    </message>
    <message>
        <source>, já transmitida</source>
        <translation>, ya transmitido</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido excluir MDFe em Digitação que nunca foi transmitida!</source>
        <translation>¡Atención! ¡Solo se permite excluir MDFe en Digitación que nunca fue transmitido!</translation>
    </message>
    <message>
        <source>MDFe(s)</source>
        <translation>MDFe(s)</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Atenção! Não foi possível obter a Identificação Ambiente de Transmissão do MDFe! Verifique nos parâmetros.</source>
        <translation>¡Atención! ¡No fue posible obtener la identificación del ambiente de transmisión del MDFe! Verifique en los parámetros.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Produto Predominante não localizado, por favor verifique!</source>
        <translation>¡ATENCIÓN! Producto predominante no encontrado, ¡por favor verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o Produto Predominante, por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar el producto predominante, por favor verifique.</translation>
    </message>
    <message>
        <source>Atenção! É Necessário Informar a Classificação Fiscal. Por favor Verifique! </source>
        <translation>¡Atención! Es necesario informar la clasificación fiscal. ¡Por favor verifique! </translation>
    </message>
    <message>
        <source>Atenção! É Necessário Informar o Tipo Carga. Por favor Verifique! </source>
        <translation>¡Atención! Es necesario informar el tipo de carga. ¡Por favor verifique! </translation>
    </message>
    <message>
        <source>Atenção! É Necessário Informar o CEP Inicial. Por favor Verifique! </source>
        <translation>¡Atención! Es necesario informar el código postal inicial. ¡Por favor verifique! </translation>
    </message>
    <message>
        <source>Atenção! É Necessário Informar o CEP Final. Por favor Verifique! </source>
        <translation>¡Atención! Es necesario informar el código postal final. ¡Por favor verifique! </translation>
    </message>
    <message>
        <source>Abertos</source>
        <translation>Abiertos</translation>
    </message>
    <message>
        <source>Emitidos</source>
        <translation>Emitidos</translation>
    </message>
    <message>
        <source>Denegados</source>
        <translation>Denegados</translation>
    </message>
    <message>
        <source>Cancelados</source>
        <translation>Cancelados</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalhe</name>
    <message>
        <source>Prestação de Serviço de Transporte</source>
        <translation>Prestación de Servicio de Transporte</translation>
    </message>
    <message>
        <source>Transportador de Carga Própria</source>
        <translation>Transportista de Carga Propia</translation>
    </message>
    <message>
        <source>Rodoviário</source>
        <translation>Terrestre</translation>
    </message>
    <message>
        <source>Aéreo</source>
        <translation>Aéreo</translation>
    </message>
    <message>
        <source>Aquaviário</source>
        <translation>Acuático</translation>
    </message>
    <message>
        <source>Ferroviário</source>
        <translation>Ferroviario</translation>
    </message>
    <message>
        <source>Não selecionado</source>
        <translation>No seleccionado</translation>
    </message>
    <message>
        <source>Tonelada</source>
        <translation>Tonelada</translation>
    </message>
    <message>
        <source>&amp;Liberar Emissão</source>
        <translation>&amp;Liberar Emisión</translation>
    </message>
    <message>
        <source>Liberar a Emissão</source>
        <translation>Liberar la Emisión</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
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
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>Barrio</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>País</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Clave de Acceso</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Dados</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Transporte</source>
        <translation>Transporte</translation>
    </message>
    <message>
        <source>Totais</source>
        <translation>Totales</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Carregamento</source>
        <translation>Carga</translation>
    </message>
    <message>
        <source>UF Inicial</source>
        <translation>UF Inicial</translation>
    </message>
    <message>
        <source>CEP Inicial</source>
        <translation>CEP Inicial</translation>
    </message>
    <message>
        <source>Série / Número</source>
        <translation>Serie / Número</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha Emisión</translation>
    </message>
    <message>
        <source>Modalidade</source>
        <translation>Modalidad</translation>
    </message>
    <message>
        <source>Forma Emissão</source>
        <translation>Forma Emisión</translation>
    </message>
    <message>
        <source>Data Saída</source>
        <translation>Fecha Salida</translation>
    </message>
    <message>
        <source>Tipo Emitente</source>
        <translation>Tipo Emisor</translation>
    </message>
    <message>
        <source>UF Final</source>
        <translation>UF Final</translation>
    </message>
    <message>
        <source>Tipo Transportador</source>
        <translation>Tipo Transportista</translation>
    </message>
    <message>
        <source>CEP Final</source>
        <translation>CEP Final</translation>
    </message>
    <message>
        <source>Tipo Carga</source>
        <translation>Tipo Carga</translation>
    </message>
    <message>
        <source>Produto Predominante</source>
        <translation>Producto Predominante</translation>
    </message>
    <message>
        <source>Classificação Fiscal</source>
        <translation>Clasificación Fiscal</translation>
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
        <translation>CT Papel</translation>
    </message>
    <message>
        <source>NFe</source>
        <translation>NFe</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>Vale Pedágio</source>
        <translation>Vale Peaje</translation>
    </message>
    <message>
        <source>Percurso</source>
        <translation>Recorrido</translation>
    </message>
    <message>
        <source>Contratante</source>
        <translation>Contratante</translation>
    </message>
    <message>
        <source>Seguro</source>
        <translation>Seguro</translation>
    </message>
    <message>
        <source>Pagamento de Frete</source>
        <translation>Pago de Flete</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Renavan</source>
        <translation>Renavan</translation>
    </message>
    <message>
        <source>Proprietário</source>
        <translation>Propietario</translation>
    </message>
    <message>
        <source>Veículo Tração</source>
        <translation>Vehículo Tractor</translation>
    </message>
    <message>
        <source>Reboque %1</source>
        <translation>Remolque %1</translation>
    </message>
    <message>
        <source>RNTRC Veículo</source>
        <translation>RNTRC Vehículo</translation>
    </message>
    <message>
        <source>RNTRC</source>
        <translation>RNTRC</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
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
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Código Sefaz</source>
        <translation>Código Sefaz</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Qtde. CTe</source>
        <translation>Cant. CTe</translation>
    </message>
    <message>
        <source>Qtde. CT</source>
        <translation>Cant. CT</translation>
    </message>
    <message>
        <source>Qtde. NFe</source>
        <translation>Cant. NFe</translation>
    </message>
    <message>
        <source>Qtde. NF</source>
        <translation>Cant. NF</translation>
    </message>
    <message>
        <source>Valor Mercadoria</source>
        <translation>Valor Mercancía</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Lacres</source>
        <translation>Precintos</translation>
    </message>
    <message>
        <source>Lacre</source>
        <translation>Precinto</translation>
    </message>
    <message>
        <source>Observações Gerais</source>
        <translation>Observaciones Generales</translation>
    </message>
    <message>
        <source>Informações Adicionais de Interesse do Fisco</source>
        <translation>Información Adicional de Interés del Fisco</translation>
    </message>
    <message>
        <source>Detalhes Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>Detalles Manifiesto Electrónico de Documentos Fiscales - MDFe</translation>
    </message>
    <message>
        <source>Inclui Motorista</source>
        <translation>Agrega Conductor</translation>
    </message>
    <message>
        <source>Alterar Motorista</source>
        <translation>Modificar Conductor</translation>
    </message>
    <message>
        <source>Exclui Motorista</source>
        <translation>Elimina Conductor</translation>
    </message>
    <message>
        <source>Inclui Vale Pedágio</source>
        <translation>Agrega Vale Peaje</translation>
    </message>
    <message>
        <source>Altera Vale Pedágio</source>
        <translation>Modifica Vale Peaje</translation>
    </message>
    <message>
        <source>Exclui Vale Pedágio</source>
        <translation>Elimina Vale Peaje</translation>
    </message>
    <message>
        <source>Inclui Documento</source>
        <translation>Agrega Documento</translation>
    </message>
    <message>
        <source>Altera Documento</source>
        <translation>Modifica Documento</translation>
    </message>
    <message>
        <source>Exclui Documento</source>
        <translation>Elimina Documento</translation>
    </message>
    <message>
        <source>Inclui Percurso</source>
        <translation>Agrega Recorrido</translation>
    </message>
    <message>
        <source>Exclui Percurso</source>
        <translation>Elimina Recorrido</translation>
    </message>
    <message>
        <source>Inclui Lacre</source>
        <translation>Agrega Precinto</translation>
    </message>
    <message>
        <source>Exclui Lacre</source>
        <translation>Elimina Precinto</translation>
    </message>
    <message>
        <source>Operação não permitida! Empresa relacionada ao Emitente diferente da empresa selecionada!</source>
        <translation>¡Operación no permitida! ¡Empresa relacionada con el Emisor diferente de la empresa seleccionada!</translation>
    </message>
    <message>
        <source>Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Emisor está inactivo en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Atenção! Categoria não localizada!</source>
        <translation>¡Atención! ¡Categoría no encontrada!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Produto não localizado, por favor verifique!</source>
        <translation>¡ATENCIÓN! Producto no encontrado, ¡por favor verifique!</translation>
    </message>
    <message>
        <source>Atenção! CEP Não Cadastrado!</source>
        <translation>¡Atención! ¡CEP no registrado!</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar o contratante caso os campos relativos a CIOT e CNPJ responsável e o vale pedágio não forem informados!</source>
        <translation>¡Atención! ¡Es obligatorio informar el contratante si no se informan los campos relativos a CIOT y CNPJ responsable y el vale peaje!</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar a averbação do seguro quando o emitente se trata de um prestador de serviços!</source>
        <translation>¡Atención! ¡Es obligatorio informar el registro del seguro cuando el emisor es un prestador de servicios!</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, o MDFe está cancelado!</source>
        <translation>¡Atención! Operación no permitida, ¡el MDFe está cancelado!</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, o MDFe já foi transmitido!</source>
        <translation>¡Atención! Operación no permitida, ¡el MDFe ya fue transmitido!</translation>
    </message>
    <message>
        <source>Retornar Digitação</source>
        <translation>Volver a Digitación</translation>
    </message>
    <message>
        <source>Liberar Emissão</source>
        <translation>Liberar Emisión</translation>
    </message>
    <message>
        <source>Veículo inválido ou não cadastrado.</source>
        <translation>Vehículo inválido o no registrado.</translation>
    </message>
    <message>
        <source>Veículo já foi Informado.</source>
        <translation>El Vehículo ya fue informado.</translation>
    </message>
    <message>
        <source>O Número RNTRC do Veículo </source>
        <translation>El Número RNTRC del Vehículo </translation>
    </message>
    <message>
        <source> não foi preenchido no cadastro de Bens.</source>
        <translation> no fue completado en el registro de Bienes.</translation>
    </message>
    <message>
        <source>Já foi informado um Veículo com o Tipo Rodado Cavalo Mecânico.</source>
        <translation>Ya fue informado un Vehículo con el Tipo de Rodado Tractocamión.</translation>
    </message>
    <message>
        <source>ID Estrangeiro</source>
        <translation>ID Extranjero</translation>
    </message>
    <message>
        <source>Nº Contrato</source>
        <translation>Nº Contrato</translation>
    </message>
    <message>
        <source>Valor Global Contrato</source>
        <translation>Valor Global Contrato</translation>
    </message>
    <message>
        <source>CNPJ Responsável CIOT</source>
        <translation>CNPJ Responsable CIOT</translation>
    </message>
    <message>
        <source>Registro CIOT</source>
        <translation>Registro CIOT</translation>
    </message>
    <message>
        <source>Responsável</source>
        <translation>Responsable</translation>
    </message>
    <message>
        <source>CNPJ Responsável</source>
        <translation>CNPJ Responsable</translation>
    </message>
    <message>
        <source>Nome Seguradora</source>
        <translation>Nombre Aseguradora</translation>
    </message>
    <message>
        <source>CNPJ Seguradora</source>
        <translation>CNPJ Aseguradora</translation>
    </message>
    <message>
        <source>Número Apólice</source>
        <translation>Número Póliza</translation>
    </message>
    <message>
        <source>CNPJ Fornecedor</source>
        <translation>CNPJ Proveedor</translation>
    </message>
    <message>
        <source>Número Comprovante</source>
        <translation>Número Comprobante</translation>
    </message>
    <message>
        <source>CNPJ Responsável pelo Pagamento</source>
        <translation>CNPJ Responsable del Pago</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Responsável Pagamento</source>
        <translation>Responsable Pago</translation>
    </message>
    <message>
        <source>Tipo Pagamento</source>
        <translation>Tipo Pago</translation>
    </message>
    <message>
        <source>Valor Frete</source>
        <translation>Valor Flete</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Viaje</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Lista de Carga</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Incluir Viagem</source>
        <translation>Incluir Viaje</translation>
    </message>
    <message>
        <source>Incluir Romaneio</source>
        <translation>Incluir Lista de Carga</translation>
    </message>
    <message>
        <source>Romaneio Incluído com Sucesso.</source>
        <translation>Lista de Carga Incluida con Éxito.</translation>
    </message>
    <message>
        <source>Viagem Incluída com Sucesso.</source>
        <translation>Viaje Incluido con Éxito.</translation>
    </message>
    <message>
        <source>Esse Documento foi adicionado através de um romaneio, ao excluir esse registro serão excluídos os demais documentos que estão no mesmo romaneio. Deseja continuar?</source>
        <translation>Este Documento fue agregado a través de una lista de carga; al eliminar este registro se eliminarán los demás documentos de la misma lista de carga. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Documentos do Romaneio Excluídos com Sucesso.</source>
        <translation>Documentos de la Lista de Carga Eliminados con Éxito.</translation>
    </message>
    <message>
        <source>Esse Documento foi adicionado através de uma Viagem, ao excluir esse registro serão excluídos os demais documentos que estão na mesma Viagem. Deseja continuar?</source>
        <translation>Este Documento fue agregado a través de un Viaje; al eliminar este registro se eliminarán los demás documentos del mismo Viaje. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Atenção! O MDFe foi liberado ou retornado à digitação por outro usuário! Os dados foram recarregados, por favor verifique!</source>
        <translation>¡Atención! ¡El MDFe fue liberado o devuelto a digitación por otro usuario! Los datos fueron recargados, ¡por favor verifique!</translation>
    </message>
    <message>
        <source>Atenção! A numeração do MDFe da série %1 chegou ao último número possível (999999999). Por favor, verifique!</source>
        <translation>¡Atención! La numeración del MDFe de la serie %1 llegó al último número posible (999999999). Por favor, verifique.</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Peso Total</translation>
    </message>
    <message>
        <source>Atenção! O campo &quot;%1&quot; admite no máximo %2 caracteres e tem %3! Reduza o texto para prosseguir.</source>
        <translation>¡Atención! ¡El campo &quot;%1&quot; admite como máximo %2 caracteres y tiene %3! Reduzca el texto para continuar.</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório o preenchimento do &quot;Nº Contrato&quot; quando  &quot;Valor Global Contrato&quot; for informado. Por favor Verificar! </source>
        <translation>¡Atención! Es obligatorio completar el &quot;Nº Contrato&quot; cuando  se informe el &quot;Valor Global Contrato&quot;. ¡Por favor verifique! </translation>
    </message>
    <message>
        <source>Atenção! É obrigatório o preenchimento do &quot;Valor Global Contrato&quot; quando &quot;Nº Contrato&quot; for informado. Por favor Verificar! </source>
        <translation>¡Atención! Es obligatorio completar el &quot;Valor Global Contrato&quot; cuando se informe el &quot;Nº Contrato&quot;. ¡Por favor verifique! </translation>
    </message>
    <message>
        <source>Atenção! É obrigatório o preenchimento do &quot;Nome&quot; do Contratante. Por favor Verificar! </source>
        <translation>¡Atención! Es obligatorio completar el &quot;Nombre&quot; del contratante. ¡Por favor verifique! </translation>
    </message>
    <message>
        <source>Atenção! É obrigatório o preenchimento do Documento do Contratante(CNPJ ou CPF ou ID Estrangeiro) . Por favor Verificar! </source>
        <translation>¡Atención! Es obligatorio completar el documento del contratante (CNPJ o CPF o ID extranjero). ¡Por favor verifique! </translation>
    </message>
    <message>
        <source>Atenção! O valor do campo &quot;Valor Global Contrato&quot; é maior que o permitido [15 posições, sendo 13 inteiras e 2 decimais]. Por favor Verificar! </source>
        <translation>¡Atención! El valor del campo &quot;Valor Global Contrato&quot; es mayor que el permitido [15 posiciones, 13 enteras y 2 decimales]. ¡Por favor verifique! </translation>
    </message>
    <message>
        <source>É necessário informar o Responsável Pagamento. Por favor, verifique!</source>
        <translation>Es necesario informar el responsable del pago. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário informar o Tipo do Pagamento. Por favor, verifique!</source>
        <translation>Es necesario informar el tipo de pago. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário informar o Valor Total do Frete. Por favor, verifique!</source>
        <translation>Es necesario informar el valor total del flete. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário informar o CNPJ da IPEF. Por favor, verifique!</source>
        <translation>Es necesario informar el CNPJ de la IPEF. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! O Campo &quot;CNPJ da IPEF&quot; só deverá ser informado quando os campo &quot;Banco&quot; e &quot;Agencia&quot; não forem informados. </source>
        <translation>¡Atención! El campo &quot;CNPJ de la IPEF&quot; solo debe informarse cuando los campos &quot;Banco&quot; y &quot;Agencia&quot; no se informen. </translation>
    </message>
    <message>
        <source>É obrigatório informar o Código do Banco. Por favor, verifique!</source>
        <translation>Es obligatorio informar el código del banco. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É obrigatório informar a Agência. Por favor, verifique!</source>
        <translation>Es obligatorio informar la agencia. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! Quando o campo &quot;CNPJ da IPEF&quot; for informado é necessário informar o campo &quot;Chave PIX&quot;.</source>
        <translation>¡Atención! Cuando se informe el campo &quot;CNPJ de la IPEF&quot; es necesario informar el campo &quot;Clave PIX&quot;.</translation>
    </message>
    <message>
        <source>CNPJ Inválido. Por favor, verifique!</source>
        <translation>CNPJ inválido. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário informar o Valor Contrato. Por favor, verifique!</source>
        <translation>Es necesario informar el valor del contrato. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!</source>
        <translation>Es necesario que el valor del contrato sea mayor que cero. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! Este documento ja está vinculado ao MDFe. Por favor, verifique.</source>
        <translation>¡Atención! Este documento ya está vinculado al MDFe. Por favor, verifique.</translation>
    </message>
    <message>
        <source>Atenção! Este CTe contem a NFe Chave </source>
        <translation>¡Atención! Este CTe contiene la NFe Clave </translation>
    </message>
    <message>
        <source> e esta por sua vez, ja está vinculada ao MDFe. Por favor, verifique.</source>
        <translation> y esta, a su vez, ya está vinculada al MDFe. Por favor, verifique.</translation>
    </message>
    <message>
        <source>Atenção! Esta NFe está vinculada ao CTe Chave </source>
        <translation>¡Atención! Esta NFe está vinculada al CTe Clave </translation>
    </message>
    <message>
        <source> e este por sua vez, ja está vinculado ao MDFe. Por favor, verifique.</source>
        <translation> y este, a su vez, ya está vinculado al MDFe. Por favor, verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o Município Descarregamento, por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar el municipio de descarga, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Chave de Acesso, por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar la clave de acceso, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar uma Chave de Acesso com 44 caracteres, por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar una clave de acceso de 44 caracteres, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o CT-e, por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar el CT-e, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a NF-e, por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar la NF-e, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o Valor Total da Mercadoria, por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar el valor total de la mercadería, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Série, por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar la serie, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Data de Emissão, por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar la fecha de emisión, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o Número do Documento, por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar el número del documento, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o CNPJ do Emitente, por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar el CNPJ del emisor, por favor verifique.</translation>
    </message>
    <message>
        <source>Atenção! Esse Destinatário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Destinatario está inactivo en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Motorista não Informado!</source>
        <translation>¡Conductor no informado!</translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Conductor está inactivo en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Problemas ao Fechar MDFe!</source>
        <translation>¡Problemas al cerrar el MDFe!</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheDoc</name>
    <message>
        <source>Atenção! Esse Destinatário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Destinatario está inactivo en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheDocCt</name>
    <message>
        <source>Detalhes CT Papel Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>Detalles CT Papel Manifiesto Electrónico de Documentos Fiscales - MDFe</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipio</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha Emisión</translation>
    </message>
    <message>
        <source>Valor Total Mercadoria</source>
        <translation>Valor Total Mercadería</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Destinatario</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheDocCte</name>
    <message>
        <source>CTe inválido ou não cadastrado.</source>
        <translation>CTe inválido o no registrado.</translation>
    </message>
    <message>
        <source>Detalhes CTe Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>Detalles CTe Manifiesto Electrónico de Documentos Fiscales - MDFe</translation>
    </message>
    <message>
        <source>Informar Conhecimento de Transporte</source>
        <translation>Informar Conocimiento de Transporte</translation>
    </message>
    <message>
        <source>CTe</source>
        <translation>CTe</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha Emisión</translation>
    </message>
    <message>
        <source>Tomador</source>
        <translation>Tomador</translation>
    </message>
    <message>
        <source>Chave Acesso</source>
        <translation>Clave Acceso</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipio</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Destinatario</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheDocNfe</name>
    <message>
        <source>NFe inválida ou não cadastrada.</source>
        <translation>NFe inválida o no registrada.</translation>
    </message>
    <message>
        <source>Destinatário inválido ou não cadastrado.</source>
        <translation>Destinatario inválido o no registrado.</translation>
    </message>
    <message>
        <source>Detalhes NFe Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>Detalles NFe Manifiesto Electrónico de Documentos Fiscales - MDFe</translation>
    </message>
    <message>
        <source>Informar Nota Fiscal</source>
        <translation>Informar Nota Fiscal</translation>
    </message>
    <message>
        <source>Tipo Doc.</source>
        <translation>Tipo Doc.</translation>
    </message>
    <message>
        <source>NFe Saída</source>
        <translation>NFe Salida</translation>
    </message>
    <message>
        <source>NFe Entrada</source>
        <translation>NFe Entrada</translation>
    </message>
    <message>
        <source>NFe</source>
        <translation>NFe</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha Emisión</translation>
    </message>
    <message>
        <source>Nome Destinatário</source>
        <translation>Nombre Destinatario</translation>
    </message>
    <message>
        <source>Chave Acesso</source>
        <translation>Clave Acceso</translation>
    </message>
    <message>
        <source>Município Descarregamento</source>
        <translation>Municipio Descarga</translation>
    </message>
    <message>
        <source>Município Carregamento</source>
        <translation>Municipio Carga</translation>
    </message>
    <message>
        <source>Valor Total Mercadoria</source>
        <translation>Valor Total Mercadería</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Destinatario</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheLacre</name>
    <message>
        <source>Detalhe MDFe Lacre</source>
        <translation>Detalle MDFe Precinto</translation>
    </message>
    <message>
        <source>Lacre</source>
        <translation>Precinto</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheMotorista</name>
    <message>
        <source>ATENÇÃO: Código do Motorista inválido!</source>
        <translation>ATENCIÓN: ¡Código del Conductor inválido!</translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Conductor está inactivo en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Detalhe MDFe Motorista</source>
        <translation>Detalle MDFe Conductor</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheSeguro</name>
    <message>
        <source>Número Averbação</source>
        <translation>Número de Registro</translation>
    </message>
    <message>
        <source>Detalhe Seguro</source>
        <translation>Detalle Seguro</translation>
    </message>
    <message>
        <source>Responsável Seguro</source>
        <translation>Responsable Seguro</translation>
    </message>
    <message>
        <source>Nome Seguradora</source>
        <translation>Nombre Aseguradora</translation>
    </message>
    <message>
        <source>Número Apólice</source>
        <translation>Número Póliza</translation>
    </message>
    <message>
        <source>CNPJ Responsável</source>
        <translation>CNPJ Responsable</translation>
    </message>
    <message>
        <source>CNPJ Seguradora</source>
        <translation>CNPJ Aseguradora</translation>
    </message>
    <message>
        <source>Averbação</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Inclui Percurso</source>
        <translation>Agrega Recorrido</translation>
    </message>
    <message>
        <source>Exclui Percurso</source>
        <translation>Elimina Recorrido</translation>
    </message>
    <message>
        <source>Emitente do MDF-e</source>
        <translation>Emisor del MDF-e</translation>
    </message>
    <message>
        <source>Tomador de Serviço</source>
        <translation>Tomador de Servicio</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar a averbação!</source>
        <translation>¡Atención! ¡Es obligatorio informar el registro del seguro!</translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheValePedagio</name>
    <message>
        <source>Detalhe MDFe Vale Pedágio</source>
        <translation>Detalle MDFe Vale Peaje</translation>
    </message>
    <message>
        <source>CNPJ Fornecedor</source>
        <translation>CNPJ Proveedor</translation>
    </message>
    <message>
        <source>Número Comprovante</source>
        <translation>Número Comprobante</translation>
    </message>
    <message>
        <source>CNPJ Responsável Pagamento</source>
        <translation>CNPJ Responsable Pago</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Combinação Veicular</source>
        <translation>Combinación Vehicular</translation>
    </message>
</context>
<context>
    <name>TF_MensagemNossoNumero</name>
    <message>
        <source>Limite da Faixa de Nosso Número atingido ...</source>
        <translation>Límite del Rango de Nuestro Número alcanzado ...</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Observação: Caso não deseje visualizar esta mensagem até que se atualize </source>
        <translation>Observación: Si no desea ver este mensaje hasta que se actualice </translation>
    </message>
    <message>
        <source>a Faixa de números válidos, acesse o cadastro de Contas Correntes </source>
        <translation>el Rango de números válidos, acceda al registro de Cuentas Corrientes </translation>
    </message>
    <message>
        <source>e desmarque a opção de &quot;Exibir aviso de término da faixa&quot;.</source>
        <translation>y desmarque la opción de &quot;Exibir aviso de término da faixa&quot;.</translation>
    </message>
</context>
<context>
    <name>TF_Notify</name>
    <message>
        <source>Notificação</source>
        <translation>Notificación</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Enviar Notificação</source>
        <translation>Enviar Notificación</translation>
    </message>
    <message>
        <source>Remetente</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>Selecionar o Assunto</source>
        <translation>Seleccionar el Asunto</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Destinatários</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation>Adjunto</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Anexar Arquivo</source>
        <translation>Adjuntar Archivo</translation>
    </message>
    <message>
        <source>Remover Anexo</source>
        <translation>Quitar Adjunto</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>ATENÇÃO: O Arquivo &quot; %1&quot; já foi anexado. Por favor verifique.</source>
        <translation>ATENCIÓN: El Archivo &quot; %1&quot; ya fue adjuntado. Por favor verifique.</translation>
    </message>
    <message>
        <source>Deseja Enviar as Notificações?</source>
        <translation>¿Desea Enviar las Notificaciones?</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.</source>
        <translation>¡ATENCIÓN! No hay destinatario(s) seleccionado(s). Por favor verifique.</translation>
    </message>
    <message>
        <source>Notificações Geradas com Sucesso!</source>
        <translation>¡Notificaciones Generadas con Éxito!</translation>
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
        <translation>Banco no encontrado. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Entidade não encontrada. Por favor, verifique!</source>
        <translation>Entidad no encontrada. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar Será Apagada.</source>
        <translation>¿Desea realmente Cambiar el Tipo de Pago? Existen Cuotas Registradas. Si Continúa Serán Borradas.</translation>
    </message>
    <message>
        <source>Detalhes Pagamento de Frete</source>
        <translation>Detalles Pago de Flete</translation>
    </message>
    <message>
        <source>Responsável Pagamento</source>
        <translation>Responsable Pago</translation>
    </message>
    <message>
        <source>Tipo do Pagamento</source>
        <translation>Tipo de Pago</translation>
    </message>
    <message>
        <source>Valor Total do Frete</source>
        <translation>Valor Total del Flete</translation>
    </message>
    <message>
        <source>CNPJ da IPEF</source>
        <translation>CNPJ de la IPEF</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agencia</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Digito</source>
        <translation>Dígito</translation>
    </message>
    <message>
        <source>Chave PIX</source>
        <translation>Clave PIX</translation>
    </message>
    <message>
        <source>Valor Contrato</source>
        <translation>Valor Contrato</translation>
    </message>
    <message>
        <source>Valor Adiantamento</source>
        <translation>Valor Anticipo</translation>
    </message>
    <message>
        <source>Antecipação Parcela</source>
        <translation>Anticipación Cuota</translation>
    </message>
    <message>
        <source>Operação de Transporte de Alto Desempenho</source>
        <translation>Operación de Transporte de Alto Desempeño</translation>
    </message>
    <message>
        <source>Permite antecipar o Adiantamento</source>
        <translation>Permite anticipar el Anticipo</translation>
    </message>
    <message>
        <source>Componentes do Pagamento do Frete</source>
        <translation>Componentes del Pago del Flete</translation>
    </message>
    <message>
        <source>Informações do Pagamento a Prazo</source>
        <translation>Informaciones del Pago a Plazo</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Data Vencimento</source>
        <translation>Fecha Vencimiento</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Valor Cuota</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!</source>
        <translation>El valor total de los componentes debe ser igual al valor del contrato. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!</source>
        <translation>Cuando el tipo de pago sea a plazo es necesario tener al menos una cuota. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!</source>
        <translation>Cuando el tipo de pago sea a plazo es necesario que la suma de las cuotas más el adelanto sea igual al valor del contrato. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário informar o Tipo do Componente. Por favor, verifique!</source>
        <translation>Es necesario informar el tipo del componente. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário informar o Valor do Componente. Por favor, verifique!</source>
        <translation>Es necesario informar el valor del componente. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário informar a Descrição. Por favor, verifique!</source>
        <translation>Es necesario informar la descripción. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário informar a Data de Vencimento. Por favor, verifique!</source>
        <translation>Es necesario informar la fecha de vencimiento. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário informar o Valor Parcela. Por favor, verifique!</source>
        <translation>Es necesario informar el valor de la cuota. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>O Valor Parcela deve ser maior que Zero. Por favor, verifique!</source>
        <translation>El valor de la cuota debe ser mayor que cero. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!</source>
        <translation>La fecha de vencimiento de la cuota debe ser posterior al vencimiento anterior. ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Completa</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation>Muestra el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation>Imprime el informe</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Mostrar el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envía</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>¡Error al Generar Archivo! Por favor verifique si está instalado el programa: Office u OpenOffice.</translation>
    </message>
    <message>
        <source>Exportação concluída! </source>
        <translation>¡Exportación concluida! </translation>
    </message>
    <message>
        <source>Deseja visualizar a planilha?</source>
        <translation>¿Desea visualizar la hoja de cálculo?</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Proceso Concluido ::.</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado con éxito</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación Inconsistencias Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>TF_Rel_DivergenciaHomologacao</name>
    <message>
        <source>Divergências Homologação Boleto</source>
        <translation>Divergencias Homologación Boleto</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Banco:</source>
        <translation>Banco:</translation>
    </message>
    <message>
        <source>Agência:</source>
        <translation>Agencia:</translation>
    </message>
    <message>
        <source>Conta Corrente:</source>
        <translation>Cuenta Corriente:</translation>
    </message>
    <message>
        <source>Espécie Cobrança:</source>
        <translation>Especie Cobranza:</translation>
    </message>
    <message>
        <source>Campo Alterado</source>
        <translation>Campo Modificado</translation>
    </message>
    <message>
        <source>Valor Antigo</source>
        <translation>Valor Anterior</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>Valor Nuevo</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
</context>
<context>
    <name>TF_Rel_Nota_Avulsa_Certificado_Inspecao</name>
    <message>
        <source>Parâmetros de Impressão do Certificado / Guia</source>
        <translation>Parámetros de impresión del certificado / guía</translation>
    </message>
    <message>
        <source>Tipo Documento</source>
        <translation>Tipo de documento</translation>
    </message>
    <message>
        <source>Guia Trânsito</source>
        <translation>Guía de tránsito</translation>
    </message>
    <message>
        <source>Certificado Sanitário</source>
        <translation>Certificado sanitario</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Graus</source>
        <translation>Grados</translation>
    </message>
    <message>
        <source>Vias</source>
        <translation>Copias</translation>
    </message>
    <message>
        <source>Hora Lacre</source>
        <translation>Hora del precinto</translation>
    </message>
    <message>
        <source>Número Lacre</source>
        <translation>Número del precinto</translation>
    </message>
    <message>
        <source>Estabelecimento de Origem</source>
        <translation>Establecimiento de origen</translation>
    </message>
    <message>
        <source>Meio Transporte</source>
        <translation>Medio de transporte</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Informe o tipo de Documento para imprimir!</source>
        <translation>¡Informe el tipo de documento a imprimir!</translation>
    </message>
    <message>
        <source>Não há produtos para imprimir!</source>
        <translation>¡No hay productos para imprimir!</translation>
    </message>
    <message>
        <source>Não foi possível executar a impressão da(s) guia(s) de transito!</source>
        <translation>¡No fue posible imprimir la(s) guía(s) de tránsito!</translation>
    </message>
    <message>
        <source>Não foi possível executar a impressão do(s) certificado(s) sanitário!</source>
        <translation>¡No fue posible imprimir el/los certificado(s) sanitario(s)!</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Excel (*.xlsx)</source>
        <translation>Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No se informó la ruta para guardar el archivo. Por favor, ¡verifique!</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Cierra la pantalla</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_eDoc</name>
    <message>
        <source>Gerenciador e-Doc</source>
        <translation>Gestor e-Doc</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Envía</translation>
    </message>
    <message>
        <source>Resolve</source>
        <translation>Resuelve</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>Reenvia Email</source>
        <translation>Reenvía Email</translation>
    </message>
    <message>
        <source>Exporta XML</source>
        <translation>Exporta XML</translation>
    </message>
    <message>
        <source>Inutiliza</source>
        <translation>Inutiliza</translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Certificados</source>
        <translation>Certificados</translation>
    </message>
    <message>
        <source>Comprovantes</source>
        <translation>Comprobantes</translation>
    </message>
    <message>
        <source>Encerra</source>
        <translation>Encerrar MDF-e</translation>
    </message>
    <message>
        <source>Monitoramento</source>
        <translation>Monitoreo</translation>
    </message>
    <message>
        <source>Termo Compromisso</source>
        <translation>Término de Compromiso</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Atualiza</source>
        <translation>Actualiza</translation>
    </message>
    <message>
        <source>Consulta e Atualiza Status Serviço</source>
        <translation>Consulta y Actualiza Estado del Servicio</translation>
    </message>
    <message>
        <source>Motivo Contingência</source>
        <translation>Motivo Contingencia</translation>
    </message>
    <message>
        <source>Utilizar Gerenciador eDoc</source>
        <translation>Utilizar Gestor eDoc</translation>
    </message>
    <message>
        <source>Progresso</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Visualizar e Transmitir Documentos EPEC não Autorizados</source>
        <translation>Visualizar y Transmitir Documentos EPEC no Autorizados</translation>
    </message>
    <message>
        <source>Transmitir</source>
        <translation>Transmitir</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Inserir Condutor</source>
        <translation>Insertar Conductor</translation>
    </message>
    <message>
        <source>Nenhum documento eletrônico (Próprio) a ser gerenciado</source>
        <translation>Ningún documento electrónico (Propio) para gestionar</translation>
    </message>
    <message>
        <source>Atenção! &quot;Não poder ser efetuado o Envio do Documento Fiscal&quot;! Processo sem Controle.</source>
        <translation>¡Atención! ¡&quot;No se puede efectuar el Envío del Documento Fiscal&quot;! Proceso sin Control.</translation>
    </message>
    <message>
        <source>Atenção! &quot;Não poder ser efetuado o Evento de Resolver&quot;! Processo sem Controle.</source>
        <translation>¡Atención! ¡&quot;No se puede efectuar el Evento de Resolver&quot;! Proceso sin Control.</translation>
    </message>
    <message>
        <source>Atenção! &quot;Não poder ser efetuado o Cancelamento do Documento Fiscal&quot;! Processo sem Controle.</source>
        <translation>¡Atención! ¡&quot;No se puede efectuar la Cancelación del Documento Fiscal&quot;! Proceso sin Control.</translation>
    </message>
    <message>
        <source>Falta Desenvolver!</source>
        <translation>¡Falta Desarrollar!</translation>
    </message>
    <message>
        <source>Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.</source>
        <translation>Ocurrió un error al intentar ejecutar el proceso solicitado. A continuación el error devuelto.</translation>
    </message>
    <message>
        <source>Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.</source>
        <translation>Ocurrió un error al configurar los Parámetros del eDoc. A continuación el error devuelto.</translation>
    </message>
    <message>
        <source>O Modo &quot;FS-DA&quot; está desabilitado nos Parâmetros Comerciais.</source>
        <translation>El Modo &quot;FS-DA&quot; está deshabilitado en los Parámetros Comerciales.</translation>
    </message>
    <message>
        <source>Deseja realmente mudar o Modo de Transmissão?</source>
        <translation>¿Desea realmente cambiar el Modo de Transmisión?</translation>
    </message>
    <message>
        <source>Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [</source>
        <translation>¡Atención! ¡Falla de comunicación con el Manager eDoc! Verifique si está activo. [</translation>
    </message>
    <message>
        <source>Consultando Status do Serviço...</source>
        <translation>Consultando Estado del Servicio...</translation>
    </message>
    <message>
        <source>Atenção! </source>
        <translation>¡Atención! </translation>
    </message>
    <message>
        <source>Data de Validade do Certificado não encontrada!</source>
        <translation>¡Fecha de Validez del Certificado no encontrada!</translation>
    </message>
    <message>
        <source>Faltam </source>
        <translation>Faltan </translation>
    </message>
    <message>
        <source> Dia(s) para vencer o Certificado Digital!</source>
        <translation> Día(s) para que venza el Certificado Digital!</translation>
    </message>
    <message>
        <source>O Certificado Digital Vence Hoje!</source>
        <translation>¡El Certificado Digital Vence Hoy!</translation>
    </message>
    <message>
        <source>O Certificado Digital expirou!</source>
        <translation>¡El Certificado Digital expiró!</translation>
    </message>
    <message>
        <source>Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!</source>
        <translation>No fue posible localizar el certificado digital. ¡Por favor verifique el registro en el Manager eDoc!</translation>
    </message>
    <message>
        <source>Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por favor Verique!</source>
        <translation>Intervalo para el Control de Contingencia EPEC no configurado en los Parámetros de la NFe. ¡Por favor Verifique!</translation>
    </message>
    <message>
        <source>Documentos em Contingência não Autorizados: %1 (Transmitir)</source>
        <translation>Documentos en Contingencia no Autorizados: %1 (Transmitir)</translation>
    </message>
    <message>
        <source>A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique</source>
        <translation>La forma de emisión debe estar en Modo Normal para realizar las transmisiones. Por Favor Verifique</translation>
    </message>
    <message>
        <source>Buscando documentos eletrônicos...</source>
        <translation>Buscando documentos electrónicos...</translation>
    </message>
    <message>
        <source>Realizando download da NFS-e </source>
        <translation>Realizando descarga de la NFS-e </translation>
    </message>
    <message>
        <source>Realizando download da NF-e </source>
        <translation>Realizando descarga de la NF-e </translation>
    </message>
    <message>
        <source>Donwload realizado com sucesso, abrindo arquivo ...</source>
        <translation>Descarga realizada con éxito, abriendo archivo ...</translation>
    </message>
    <message>
        <source>Documento eletrônico ainda não disponibilizado pela Sefaz...</source>
        <translation>Documento electrónico aún no disponible en la Sefaz...</translation>
    </message>
    <message>
        <source>Documento eletrônico salvo na pasta selecionada...</source>
        <translation>Documento electrónico guardado en la carpeta seleccionada...</translation>
    </message>
    <message>
        <source>Buscando documento eletrônico...</source>
        <translation>Buscando documento electrónico...</translation>
    </message>
    <message>
        <source>Realizando download da CT-e </source>
        <translation>Realizando descarga del CT-e </translation>
    </message>
    <message>
        <source>Documento impresso na impressora padrão!</source>
        <translation>¡Documento impreso en la impresora predeterminada!</translation>
    </message>
    <message>
        <source>Deseja realmente Exportar o XML?</source>
        <translation>¿Desea realmente Exportar el XML?</translation>
    </message>
    <message>
        <source>Xml gerado com Sucesso no caminho: </source>
        <translation>Xml generado con Éxito en la ruta: </translation>
    </message>
    <message>
        <source>A(s) CTe(s) </source>
        <translation>El/Los CTe(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes Autorizadas ou Canceladas! </source>
        <translation> seleccionado(s) no pueden exportarse! ¡Solo se permite exportar XML de CTes Autorizados o Cancelados! </translation>
    </message>
    <message>
        <source>Atenção! Selecione uma CTe para prosseguir! </source>
        <translation>¡Atención! ¡Seleccione un CTe para continuar! </translation>
    </message>
    <message>
        <source>A(s) nota(s) </source>
        <translation>La(s) nota(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais Autorizadas ou Canceladas! </source>
        <translation> seleccionada(s) no pueden exportarse! ¡Solo se permite exportar XML de notas fiscales Autorizadas o Canceladas! </translation>
    </message>
    <message>
        <source>Atenção! Selecione uma nota para prosseguir! </source>
        <translation>¡Atención! ¡Seleccione una nota para continuar! </translation>
    </message>
    <message>
        <source>Atenção! Não foi possível transmitir MDFe: Documento %1</source>
        <translation>¡Atención! No fue posible transmitir MDFe: Documento %1</translation>
    </message>
    <message>
        <source>Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.</source>
        <translation>Posee nota(s) cuya situación no es Autorizada, Cancelada o Contingencia.</translation>
    </message>
    <message>
        <source>Atenção! Selecione um MDFe para prosseguir! </source>
        <translation>¡Atención! ¡Seleccione un MDFe para continuar! </translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido enviar MDFe em Digitação!</source>
        <translation>¡Atención! ¡Solo se permite enviar MDFe en Digitación!</translation>
    </message>
    <message>
        <source>Utilize o botão resolver caso tenha MDFe em Processamento.</source>
        <translation>Utilice el botón resolver si tiene MDFe en Procesamiento.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido resolver MDFe em Processamento!</source>
        <translation>¡Atención! ¡Solo se permite resolver MDFe en Procesamiento!</translation>
    </message>
    <message>
        <source>Utilize o botão enviar caso tenha MDFe em Digitação.</source>
        <translation>Utilice el botón enviar si tiene MDFe en Digitación.</translation>
    </message>
    <message>
        <source>Atenção! Informe o motivo da Contingência para prosseguir! </source>
        <translation>¡Atención! ¡Informe el motivo de la Contingencia para continuar! </translation>
    </message>
    <message>
        <source>Atenção! Somente é possível utilizar o Resolve no modo Normal!</source>
        <translation>¡Atención! ¡Solo es posible utilizar Resolver en el modo Normal!</translation>
    </message>
    <message>
        <source>Deseja realmente Cancelar esta(s) MDFe(s)?</source>
        <translation>¿Desea realmente Cancelar este(os) MDFe(s)?</translation>
    </message>
    <message>
        <source>Não é permitido o cancelamento da(s) MDFe(s) </source>
        <translation>No se permite la cancelación del/de los MDFe(s) </translation>
    </message>
    <message>
        <source> pois somente é permitido o cancelamento de MDFe Autorizadas! </source>
        <translation> pues solo se permite la cancelación de MDFe Autorizados! </translation>
    </message>
    <message>
        <source>Atenção! Selecione uma MDFe para prosseguir! </source>
        <translation>¡Atención! ¡Seleccione un MDFe para continuar! </translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar uma MDFe na situação &quot;Autorizada&quot;!</source>
        <translation>¡Atención! ¡Solo se permite cancelar un MDFe en la situación &quot;Autorizada&quot;!</translation>
    </message>
    <message>
        <source>Configurando Cancelamento...</source>
        <translation>Configurando Cancelación...</translation>
    </message>
    <message>
        <source>Carregando dados Cancelamento...</source>
        <translation>Cargando datos Cancelación...</translation>
    </message>
    <message>
        <source>Recebendo Retorno...</source>
        <translation>Recibiendo Retorno...</translation>
    </message>
    <message>
        <source>Deseja realmente Encerrar esta(s) MDFe(s)?</source>
        <translation>¿Desea realmente encerrar este(os) MDF-e(s) ante la SEFAZ, dando por concluido su viaje?</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido encerrar uma MDFe na situação &quot;Autorizada&quot;!</source>
        <translation>¡Atención! ¡Solo se permite cerrar un MDFe en la situación &quot;Autorizada&quot;!</translation>
    </message>
    <message>
        <source>Configurando Encerramento...</source>
        <translation>Configurando Cierre...</translation>
    </message>
    <message>
        <source>Carregando dados Encerramento...</source>
        <translation>Cargando datos Cierre...</translation>
    </message>
    <message>
        <source>Processando retorno...</source>
        <translation>Procesando retorno...</translation>
    </message>
    <message>
        <source>Ocorreu um erro durante o Encerramento da MDFe.</source>
        <translation>Ocurrió un error durante el Cierre del MDFe.</translation>
    </message>
    <message>
        <source>Verifique a mensagem destacada em vermelho no campo &quot;Progresso&quot; !</source>
        <translation>¡Verifique el mensaje destacado en rojo en el campo &quot;Progreso&quot;!</translation>
    </message>
    <message>
        <source>Configurando a Inserção do Condutor...</source>
        <translation>Configurando la Inserción del Conductor...</translation>
    </message>
    <message>
        <source>Condutor </source>
        <translation>Conductor </translation>
    </message>
    <message>
        <source>não localizado...</source>
        <translation>no encontrado...</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação &quot;Autorizada&quot;!</source>
        <translation>¡Atención! ¡Solo se permite insertar un nuevo conductor en un MDFe en la situación &quot;Autorizada&quot;!</translation>
    </message>
    <message>
        <source>Carregando dados Condutor...</source>
        <translation>Cargando datos Conductor...</translation>
    </message>
    <message>
        <source>Deseja reenviar o email da MDFe?</source>
        <translation>¿Desea reenviar el email del MDFe?</translation>
    </message>
    <message>
        <source>Para a(s) mdfe(s) </source>
        <translation>Para el/los mdfe(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes Autorizadas ou Canceladas! </source>
        <translation> seleccionado(s) no se permite el envío de email! ¡Solo se permite enviar e-mail de MDFes Autorizados o Cancelados! </translation>
    </message>
    <message>
        <source>Envio de Manifesto Eletrônico de Documentos Fiscais</source>
        <translation>Envío de Manifiesto Electrónico de Documentos Fiscales</translation>
    </message>
    <message>
        <source>Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais</source>
        <translation>Se adjuntan el XML y el PDF del Manifiesto Electrónico de Documentos Fiscales</translation>
    </message>
    <message>
        <source>Configurando envio de email...</source>
        <translation>Configurando envío de email...</translation>
    </message>
    <message>
        <source>Carregando parâmetros...</source>
        <translation>Cargando parámetros...</translation>
    </message>
    <message>
        <source>Enviando email...</source>
        <translation>Enviando email...</translation>
    </message>
    <message>
        <source>Recuperando retorno...</source>
        <translation>Recuperando retorno...</translation>
    </message>
    <message>
        <source>! MDFe: </source>
        <translation>! MDFe: </translation>
    </message>
    <message>
        <source> ! Destinatário :</source>
        <translation> ! Destinatario :</translation>
    </message>
    <message>
        <source>O(s) MDFe(s) </source>
        <translation>El/Los MDFe(s) </translation>
    </message>
    <message>
        <source> selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados ou Cancelados! </source>
        <translation> seleccionado(s) no pueden exportarse! ¡Solo se permite exportar XML de MDFes Autorizados o Cancelados! </translation>
    </message>
    <message>
        <source>Recuperando XML</source>
        <translation>Recuperando XML</translation>
    </message>
    <message>
        <source>Problemas ao exportar XML!</source>
        <translation>¡Problemas al exportar XML!</translation>
    </message>
    <message>
        <source>Selecione um mdfe para prosseguir!</source>
        <translation>¡Seleccione un mdfe para continuar!</translation>
    </message>
    <message>
        <source>Somente é permitido alterar observações de MDFe em digitaçao!</source>
        <translation>¡Solo se permite modificar observaciones de MDFe en digitación!</translation>
    </message>
    <message>
        <source>Solicitando alteração de modo ...</source>
        <translation>Solicitando cambio de modo ...</translation>
    </message>
    <message>
        <source>recuperando retorno ...</source>
        <translation>recuperando retorno ...</translation>
    </message>
    <message>
        <source>Modo de Emissão alterado com sucesso para Contingência </source>
        <translation>Modo de Emisión cambiado con éxito a Contingencia </translation>
    </message>
    <message>
        <source>Informe o Motivo da Contingência.</source>
        <translation>Informe el Motivo de la Contingencia.</translation>
    </message>
    <message>
        <source>Modo de Emissão alterado com sucesso para Normal</source>
        <translation>Modo de Emisión cambiado con éxito a Normal</translation>
    </message>
    <message>
        <source>Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!</source>
        <translation>¡Problemas al cambiar Modo! ¡Verifique el mensaje en rojo en el campo Progreso!</translation>
    </message>
    <message>
        <source>Mod</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Esp</source>
        <translation>Esp</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Viaje</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Tipo Cte</source>
        <translation>Tipo Cte</translation>
    </message>
    <message>
        <source>Cat</source>
        <translation>Cat</translation>
    </message>
    <message>
        <source>Averbação</source>
        <translation>Averbación</translation>
    </message>
    <message>
        <source>Sit</source>
        <translation>Sit</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Destinatario</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Usuario Creación</translation>
    </message>
    <message>
        <source>Chave Acesso</source>
        <translation>Clave Acceso</translation>
    </message>
    <message>
        <source>Averbar Seguro</source>
        <translation>Averbar Seguro</translation>
    </message>
    <message>
        <source>Desfazer Manifestação</source>
        <translation>Deshacer Manifestación</translation>
    </message>
    <message>
        <source>Nenhum documento eletrônico a ser gerenciado</source>
        <translation>Ningún documento electrónico a gestionar</translation>
    </message>
    <message>
        <source>Homologação</source>
        <translation>Homologación</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <source>Selecione um conhecimento para prosseguir!</source>
        <translation>¡Seleccione un conocimiento para continuar!</translation>
    </message>
    <message>
        <source>Somente é permitido alterar observações de conhecimento de transporte em digitaçao!</source>
        <translation>¡Solo se permite cambiar observaciones de conocimientos de transporte en digitación!</translation>
    </message>
    <message>
        <source>Atenção! Selecione um CTe para prosseguir! </source>
        <translation>¡Atención! ¡Seleccione un CTe para continuar! </translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido enviar CTe fechado e em Digitação!</source>
        <translation>¡Atención! ¡Solo se permite enviar CTe cerrado y en Digitación!</translation>
    </message>
    <message>
        <source>Utilize o botão resolver caso tenha CTe em Processamento.</source>
        <translation>Utilice el botón resolver si tiene CTe en Procesamiento.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido resolver CTe em Processamento!</source>
        <translation>¡Atención! ¡Solo se permite resolver CTe en Procesamiento!</translation>
    </message>
    <message>
        <source>Utilize o botão enviar caso tenha CTe em Digitação.</source>
        <translation>Utilice el botón enviar si tiene CTe en Digitación.</translation>
    </message>
    <message>
        <source>Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!</source>
        <translation>¡Atención! ¡El(los) CTe(s) tienen NFe(s) que aún no fueron Autorizadas!</translation>
    </message>
    <message>
        <source>Verifique: </source>
        <translation>Verifique: </translation>
    </message>
    <message>
        <source>Modo de Emissão alterado com sucesso para </source>
        <translation>Modo de Emisión cambiado con éxito a </translation>
    </message>
    <message>
        <source>Não foi possível imprimir: nenhuma impressora aceitou o documento. O arquivo foi gravado em: </source>
        <translation>No fue posible imprimir: ninguna impresora aceptó el documento. El archivo fue grabado en: </translation>
    </message>
    <message>
        <source>Atenção! &quot;Não poder ser efetuada a Averbação do Documento Fiscal&quot;! Processo sem Controle.</source>
        <translation>¡Atención! &quot;¡No se puede efectuar la Averiguación del Documento Fiscal&quot;! Proceso sin Control.</translation>
    </message>
    <message>
        <source>Iniciando processo de Averbação Seguro CTe...</source>
        <translation>Iniciando proceso de Averiguación de Seguro CTe...</translation>
    </message>
    <message>
        <source>Cancelamento Averbação</source>
        <translation>Cancelación Averiguación</translation>
    </message>
    <message>
        <source>Averbado</source>
        <translation>Averiguado</translation>
    </message>
    <message>
        <source>Averbação Seguro. CTe </source>
        <translation>Averiguación Seguro. CTe </translation>
    </message>
    <message>
        <source> com Sucesso! Protocolo Averbação: </source>
        <translation> con Éxito! Protocolo Averiguación: </translation>
    </message>
    <message>
        <source>. Erro: </source>
        <translation>. Error: </translation>
    </message>
    <message>
        <source> Averbado com Sucesso! Protocolo Averbação: </source>
        <translation> Averiguado con Éxito! Protocolo Averiguación: </translation>
    </message>
    <message>
        <source>Deseja realmente Cancelar esta(s) CTe(s)?</source>
        <translation>¿Desea realmente Cancelar este(os) CTe(s)?</translation>
    </message>
    <message>
        <source>Não é permitido o cancelamento da(s) CTe(s) </source>
        <translation>No está permitida la cancelación del(los) CTe(s) </translation>
    </message>
    <message>
        <source> pois somente é permitido o cancelamento de CTe Autorizadas! </source>
        <translation> pues solamente está permitida la cancelación de CTe Autorizados! </translation>
    </message>
    <message>
        <source>Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada transmitida em Contigência SCAN </source>
        <translation>¡Atención! Para proseguir cambie el modo de emisión a SCAN, pues hay CTe seleccionado transmitido en Contingencia SCAN </translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar uma CTe na situação &quot;Autorizada&quot;!</source>
        <translation>¡Atención! ¡Solamente está permitido cancelar un CTe en la situación &quot;Autorizado&quot;!</translation>
    </message>
    <message>
        <source>Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação &quot;</source>
        <translation>¡Atención! El CTe no podrá ser cancelado pues está vinculado a un MDFe que está en la situación &quot;</translation>
    </message>
    <message>
        <source>Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a baixa do Titulo se quiser continuar o Cancelamento!&quot;</source>
        <translation>¡Atención! El CTe no podrá ser cancelado pues existe título a cobrar liquidado. ¡Por favor cancele la liquidación del Título si quiere continuar la Cancelación!&quot;</translation>
    </message>
    <message>
        <source>Ocorreu um erro durante o cancelamento da CTe.</source>
        <translation>Ocurrió un error durante la cancelación del CTe.</translation>
    </message>
    <message>
        <source>Erro na Digitação da Nota Fiscal</source>
        <translation>Error en la Digitación de la Nota Fiscal</translation>
    </message>
    <message>
        <source>Para a(s) cte(s) </source>
        <translation>Para el(los) cte(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes Autorizadas ou Canceladas! </source>
        <translation> seleccionado(s) no está permitido el envío de email! ¡Solamente está permitido enviar e-mail de CTes Autorizados o Cancelados! </translation>
    </message>
    <message>
        <source>Envio de Conhecimento Transporte Eletrônico CT-e: </source>
        <translation>Envío de Conocimiento de Transporte Electrónico CT-e: </translation>
    </message>
    <message>
        <source>Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico</source>
        <translation>Sigue adjunto el XML y el PDF del Conocimiento de Transporte Electrónico</translation>
    </message>
    <message>
        <source>Não existe email cadastrado para destinatário: </source>
        <translation>No existe email registrado para el destinatario: </translation>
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
        <translation>¿Desea reenviar el email del CTe?</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Documento:</source>
        <translation>Documento:</translation>
    </message>
    <message>
        <source>Situação:</source>
        <translation>Situación:</translation>
    </message>
    <message>
        <source>Modo:</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>Destinatário:</source>
        <translation>Destinatario:</translation>
    </message>
    <message>
        <source>Valor Total:</source>
        <translation>Valor Total:</translation>
    </message>
    <message>
        <source>Chave de Acesso:</source>
        <translation>Clave de Acceso:</translation>
    </message>
    <message>
        <source>Protocolo:</source>
        <translation>Protocolo:</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancelación</translation>
    </message>
    <message>
        <source>Formulário</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Selecione uma nota para prosseguir!</source>
        <translation>¡Seleccione una nota para continuar!</translation>
    </message>
    <message>
        <source>Somente é permitido alterar observações de notas fiscais em digitaçao!</source>
        <translation>¡Solo se permite modificar observaciones de notas fiscales en digitación!</translation>
    </message>
    <message>
        <source>Copiar Chave Acesso</source>
        <translation>Copiar Clave de Acceso</translation>
    </message>
    <message>
        <source>Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!</source>
        <translation>¡Por favor, seleccione y envíe primero la Nota de Entrada y después la Nota de Devolución!</translation>
    </message>
    <message>
        <source>Resolvendo NFe...</source>
        <translation>Resolviendo NFe...</translation>
    </message>
    <message>
        <source>NFe Resolvida!!</source>
        <translation>¡¡NFe Resuelta!!</translation>
    </message>
    <message>
        <source>Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia %1 para o ambiente de %2.</source>
        <translation>¡Atención! Los Códigos de Medio de Pago (16, 17, 18 y 19) sólo serán válidos a partir del día %1 para el ambiente de %2.</translation>
    </message>
    <message>
        <source>Deseja realmente Cancelar esta(s) NFe(s)?</source>
        <translation>¿Desea realmente cancelar esta(s) NFe(s)?</translation>
    </message>
    <message>
        <source>Nota fiscal [%1] <byte value="xd"/>contem Ocorrencia de Devolução não podendo ser cancelada!</source>
        <translation>¡Nota fiscal [%1] <byte value="xd"/>tiene Ocurrencia de Devolución y no puede ser cancelada!</translation>
    </message>
    <message>
        <source>Não é permitido o cancelamento da(s) nota(s) </source>
        <translation>No se permite la cancelación de la(s) nota(s) </translation>
    </message>
    <message>
        <source> pois somente é permitido o cancelamento de notas fiscais Autorizadas! </source>
        <translation> pues solo se permite la cancelación de notas fiscales Autorizadas! </translation>
    </message>
    <message>
        <source>Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em Contigência SCAN </source>
        <translation>¡Atención! Para continuar cambie el modo de emisión a SCAN, pues hay una NFe seleccionada transmitida en Contingencia SCAN </translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. Caso seja necessário reabra a apuração.!</source>
        <translation>¡Atención! Operación no permitida, la Fecha de Faena está cerrada en la Apuración del Mapa de Faena SIGSIF. Si es necesario reabra la apuración.!</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de prosseguir com o cancelamento.</source>
        <translation>¡Atención! Operación no permitida, la(s) Nota(s) de Entrada de Ajuste seleccionada(s) tiene(n) Guía(s) de Recaudación de ICMS vinculada(s). Deberá excluir todas las Guías de Recaudación ICMS antes de continuar con la cancelación.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação &quot;Autorizada&quot;!</source>
        <translation>¡Atención! ¡Solo se permite cancelar una nota fiscal electrónica en la situación &quot;Autorizada&quot;!</translation>
    </message>
    <message>
        <source>Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a situação &quot;</source>
        <translation>¡Atención! La Nota Fiscal no podrá ser cancelada pues está vinculada a un MDFe que está en la situación &quot;</translation>
    </message>
    <message>
        <source>Cancelamento de NFSe feito com sucesso!</source>
        <translation>¡Cancelación de NFSe realizada con éxito!</translation>
    </message>
    <message>
        <source>Ocorreu um erro durante o cancelamento da NFe.</source>
        <translation>Ocurrió un error durante la cancelación de la NFe.</translation>
    </message>
    <message>
        <source>Segue abaixo o erro retornado.</source>
        <translation>Sigue abajo el error devuelto.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação &quot;Impressa&quot;!</source>
        <translation>¡Atención! ¡Solo se permite cancelar una nota fiscal electrónica en la situación &quot;Impresa&quot;!</translation>
    </message>
    <message>
        <source>Ocorreu um erro durante o cancelamento da Nota.</source>
        <translation>Ocurrió un error durante la cancelación de la Nota.</translation>
    </message>
    <message>
        <source>Verifique a mensagem destacada em vermelho no campo &quot;&quot;Progresso&quot;&quot; !</source>
        <translation>¡Verifique el mensaje destacado en rojo en el campo &quot;&quot;Progreso&quot;&quot;!</translation>
    </message>
    <message>
        <source>Deseja reenviar o email da nota Fiscal eletrônica?</source>
        <translation>¿Desea reenviar el correo de la nota fiscal electrónica?</translation>
    </message>
    <message>
        <source>Deseja reenviar o email dos boletos das nota Fiscal eletrônica?</source>
        <translation>¿Desea reenviar el correo de los boletos de las notas fiscales electrónicas?</translation>
    </message>
    <message>
        <source>Para a(s) nota(s) </source>
        <translation>Para la(s) nota(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas fiscais Autorizadas ou Canceladas! </source>
        <translation> seleccionada(s) no se permite el envío de correo! ¡Solo se permite enviar correo de notas fiscales Autorizadas o Canceladas! </translation>
    </message>
    <message>
        <source>NOTA FISCAL ELETRÔNICA : </source>
        <translation>NOTA FISCAL ELECTRÓNICA : </translation>
    </message>
    <message>
        <source>Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica</source>
        <translation>Se adjuntan el XML y el PDF de la Nota Fiscal Electrónica</translation>
    </message>
    <message>
        <source>Não  existe email cadastrado para destinatário: </source>
        <translation>No  existe correo registrado para el destinatario: </translation>
    </message>
    <message>
        <source>, nota :</source>
        <translation>, nota :</translation>
    </message>
    <message>
        <source>! Nota: </source>
        <translation>! Nota: </translation>
    </message>
    <message>
        <source>Nenhum Documento Selecionado para ser Impresso!</source>
        <translation>¡Ningún documento seleccionado para imprimir!</translation>
    </message>
    <message>
        <source>O CT-e %1 Não esta com situação Autorizada! Por favor Verifique.</source>
        <translation>¡El CT-e %1 no está en situación Autorizada! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Reimpressão de Carta frete</source>
        <translation>Reimpresión de Carta de flete</translation>
    </message>
    <message>
        <source>Carta Frete  Nº [%1] já impressa.<byte value="xd"/>Deseja reimprimir?</source>
        <translation>Carta de flete  Nº [%1] ya impresa.<byte value="xd"/>¿Desea reimprimir?</translation>
    </message>
    <message>
        <source>Modo Rascunho.</source>
        <translation>Modo borrador.</translation>
    </message>
    <message>
        <source>Não foi Encontrado Dados para a Impressão!</source>
        <translation>¡No se encontraron datos para la impresión!</translation>
    </message>
    <message>
        <source>Nenhum Documento Selecionado para Impressão do Comprovante!</source>
        <translation>¡Ningún documento seleccionado para imprimir el comprobante!</translation>
    </message>
    <message>
        <source>Não é permitido a impressão dos Documentos da(s) nota(s) %1 pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! </source>
        <translation>No se permite imprimir los documentos de la(s) nota(s) %1, pues solo se permite imprimir documentos de notas fiscales autorizadas o emitidas en contingencia! </translation>
    </message>
    <message>
        <source>Não foi possível executar a impressão da(s) duplicata(s)!</source>
        <translation>¡No fue posible imprimir la(s) duplicata(s)!</translation>
    </message>
    <message>
        <source>Layout de Duplicata (%1) não homologado para o eDoc! Verifique os parametros de configuração do sistema.</source>
        <translation>¡Diseño de duplicata (%1) no homologado para el eDoc! Verifique los parámetros de configuración del sistema.</translation>
    </message>
    <message>
        <source>Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no programa de Títulos a Receber.</source>
        <translation>¡Los títulos por cobrar están liquidados! Para reimprimir los boletos hágalo directamente en el programa de Títulos por Cobrar.</translation>
    </message>
    <message>
        <source>Os Documentos %1 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!</source>
        <translation>¡Los documentos %1 no se imprimirán porque no están Autorizados, Cancelados o Denegados!</translation>
    </message>
    <message>
        <source>Nenhum documento carregado no Gerenciador e-Doc.</source>
        <translation>Ningún documento cargado en el Gestor e-Doc.</translation>
    </message>
    <message>
        <source>Iniciando o envio do XML da Viagem... Romaneio: </source>
        <translation>Iniciando el envío del XML del Viaje... Romaneo: </translation>
    </message>
    <message>
        <source>Envio do XML Concluído!</source>
        <translation>¡Envío del XML concluido!</translation>
    </message>
    <message>
        <source>Erro: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Falha ao enviar o XML da Viagem Monitoramento do Romaneio: </source>
        <translation>Falla al enviar el XML del Viaje Monitoreo del Romaneo: </translation>
    </message>
    <message>
        <source>Iniciando o cancelamento da Integração da Viagem...</source>
        <translation>Iniciando la cancelación de la Integración del Viaje...</translation>
    </message>
    <message>
        <source>Integração Viagem Cancelada! </source>
        <translation>¡Integración Viaje Cancelada! </translation>
    </message>
    <message>
        <source>Confirma o envio do XML Viagem para Monitoramento?</source>
        <translation>¿Confirma el envío del XML Viaje para Monitoreo?</translation>
    </message>
    <message>
        <source>Iniciando o envio do XML da Safe Trace... Romaneio: </source>
        <translation>Iniciando el envío del XML de Safe Trace... Romaneo: </translation>
    </message>
    <message>
        <source>Iniciando Integração Trafegus</source>
        <translation>Iniciando Integración Trafegus</translation>
    </message>
    <message>
        <source>Janela de integração do monitoramento de viagens não instalada neste módulo.</source>
        <translation>Ventana de integración del monitoreo de viajes no instalada en este módulo.</translation>
    </message>
    <message>
        <source>Envio da Integração da Viagem Concluída!</source>
        <translation>¡Envío de la Integración del Viaje Concluido!</translation>
    </message>
    <message>
        <source>Falha ao enviar o integração da Viagem Monitoramento do Romaneio: </source>
        <translation>Falla al enviar la integración del Viaje Monitoreo del Romaneo: </translation>
    </message>
    <message>
        <source>Selecione um MDFe para processeguir!</source>
        <translation>¡Seleccione un MDFe para proseguir!</translation>
    </message>
    <message>
        <source>Selecione um CTe para prosseguir!</source>
        <translation>¡Seleccione un CTe para proseguir!</translation>
    </message>
    <message>
        <source>Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!</source>
        <translation>¡Solo se permite Deshacer la facturación de MDFe en digitación!</translation>
    </message>
    <message>
        <source>Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!</source>
        <translation>¡Solo se permite Deshacer la facturación de CTe en digitación!</translation>
    </message>
    <message>
        <source>Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!</source>
        <translation>¡Solo se permite Deshacer la facturación de notas fiscales en digitación!</translation>
    </message>
    <message>
        <source>Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?</source>
        <translation>¿Desea deshacer la facturación de la(s) nota(s) seleccionada(s)?</translation>
    </message>
    <message>
        <source>Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?</source>
        <translation>¡Atención! Este Romaneo posee pedidos de Reentrega que no fueron seleccionados. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Processamento Concluído!</source>
        <translation>¡Procesamiento Concluido!</translation>
    </message>
    <message>
        <source>Erro ao comunicar com o WebHooks </source>
        <translation>Error al comunicar con los WebHooks </translation>
    </message>
    <message>
        <source>Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?</source>
        <translation>¿Desea deshacer la facturación del (de los) CTe seleccionado(s)?</translation>
    </message>
    <message>
        <source>Mod.</source>
        <translation>Mod.</translation>
    </message>
    <message>
        <source>Esp.</source>
        <translation>Esp.</translation>
    </message>
    <message>
        <source>Para a(s) NFSe(s) </source>
        <translation>Para la(s) NFSe(s) </translation>
    </message>
    <message>
        <source> selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de NFSes Autorizadas ou Canceladas! </source>
        <translation> seleccionada(s) no se permite el envío de email! ¡Solo se permite enviar e-mail de NFSe Autorizadas o Canceladas! </translation>
    </message>
    <message>
        <source>Atenção! Selecione uma NFS-e para prosseguir! </source>
        <translation>¡Atención! ¡Seleccione una NFS-e para continuar! </translation>
    </message>
    <message>
        <source>Deseja reenviar o email da NFS-e?</source>
        <translation>¿Desea reenviar el email de la NFS-e?</translation>
    </message>
    <message>
        <source>Envio de Nota de Serviço Eletronica - </source>
        <translation>Envío de Nota de Servicio Electrónica - </translation>
    </message>
    <message>
        <source>Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: </source>
        <translation>Sigue adjunto el XML y el PDF de la Nota de Servicio Electrónica, número de documento: </translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>Integral</translation>
    </message>
    <message>
        <source>Comprovante</source>
        <translation>Comprobante</translation>
    </message>
    <message>
        <source>Atenção! Envio não permitido, selecione no máximo 50 Notas</source>
        <translation>¡Atención! Envío no permitido, seleccione como máximo 50 Notas</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido imprimir Notas em Digitação!</source>
        <translation>¡Atención! ¡Solo se permite imprimir Notas en Digitación!</translation>
    </message>
    <message>
        <source>Formulário de Confirmação</source>
        <translation>Formulario de Confirmación</translation>
    </message>
    <message>
        <source>Layout não cadastrado na Categoria </source>
        <translation>Layout no registrado en la Categoría </translation>
    </message>
    <message>
        <source>! Por favor, verifique!</source>
        <translation>! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Nota %1: </source>
        <translation>Nota %1: </translation>
    </message>
    <message>
        <source>Deseja realmente Cancelar esta(s) Nota(s)?</source>
        <translation>¿Desea realmente Cancelar esta(s) Nota(s)?</translation>
    </message>
    <message>
        <source>Problemas ao setar a situação da Nota para Impressa! </source>
        <translation>¡Problemas al cambiar la situación de la Nota a Impresa! </translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Reentrega</source>
        <translation>Reentrega</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movimiento</translation>
    </message>
    <message>
        <source>Esp. Cob</source>
        <translation>Esp. Cob</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Clave de Acceso</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Desfazer Faturamento</source>
        <translation>Deshacer Facturación</translation>
    </message>
    <message>
        <source>Exporta Excel</source>
        <translation>Exporta Excel</translation>
    </message>
    <message>
        <source>Exportar para Excel</source>
        <translation>Exportar a Excel</translation>
    </message>
    <message>
        <source>Deseja selecionar apenas as 50 primeiras NFe´s ?</source>
        <translation>¿Desea seleccionar solo las 50 primeras NF-e?</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros Comerciais aba Faturamento. Verifique!</source>
        <translation>Es necesario parametrizar el documento del Término de Compromiso en los Parámetros Comerciales, pestaña Facturación. ¡Verifique!</translation>
    </message>
    <message>
        <source>Enviando e-mail para Transportadora ...</source>
        <translation>Enviando e-mail a la Transportista ...</translation>
    </message>
    <message>
        <source>Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário</source>
        <translation>Error al enviar e-mail. Verifique los datos del Remitente y/o Destinatario</translation>
    </message>
    <message>
        <source>E-mail do Romaneio (</source>
        <translation>E-mail del Romaneo (</translation>
    </message>
    <message>
        <source>) enviado para Transportadora (</source>
        <translation>) enviado a la Transportista (</translation>
    </message>
    <message>
        <source>Nenhum e-mail da Transportadora (</source>
        <translation>¡Ningún e-mail de la Transportista (</translation>
    </message>
    <message>
        <source>) configurado!</source>
        <translation>) configurado!</translation>
    </message>
    <message>
        <source>Texto de E-mail da Transportadora (</source>
        <translation>Texto de E-mail de la Transportista (</translation>
    </message>
    <message>
        <source>) não configurado!</source>
        <translation>) no configurado!</translation>
    </message>
    <message>
        <source>Envio de email para Transportadora finalizado.</source>
        <translation>Envío de e-mail a la Transportista finalizado.</translation>
    </message>
    <message>
        <source>Arquivo Expedição não enviado porque o Layout </source>
        <translation>Archivo Expedición no enviado porque el Layout </translation>
    </message>
    <message>
        <source> parametrizado nas Preferências do Cliente </source>
        <translation> parametrizado en las Preferencias del Cliente </translation>
    </message>
    <message>
        <source> não está Ativo.</source>
        <translation> no está Activo.</translation>
    </message>
    <message>
        <source> não é do tipo Expedição.</source>
        <translation> no es del tipo Expedición.</translation>
    </message>
    <message>
        <source>Configurando Layout Da Expedição para envio de email...</source>
        <translation>Configurando Layout de la Expedición para envío de e-mail...</translation>
    </message>
    <message>
        <source>Envio de email com o Layout da Expedição finalizado.</source>
        <translation>Envío de e-mail con el Layout de la Expedición finalizado.</translation>
    </message>
    <message>
        <source>Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado possui o campo </source>
        <translation>Este cliente está configurado para enviar archivo de la Expedición por e-mail y el Layout configurado posee el campo </translation>
    </message>
    <message>
        <source> com problema de formato.</source>
        <translation> con problema de formato.</translation>
    </message>
    <message>
        <source> Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! </source>
        <translation> ¡Por favor, verifique el Registro de Layout de Archivo Expedición/Recepción! </translation>
    </message>
    <message>
        <source>Campo inexistente: </source>
        <translation>Campo inexistente: </translation>
    </message>
    <message>
        <source>Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para envio do Arquivo por E-mail!</source>
        <translation>¡El Archivo Layout de la Expedición no fue generado, pues no existen datos de Expedición por Lectora para envío del Archivo por E-mail!</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo </source>
        <translation>No fue posible grabar el archivo </translation>
    </message>
    <message>
        <source>Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do documento </source>
        <translation>Este cliente no posee e-mail parametrizado en el registro de entidad, para la recepción del documento </translation>
    </message>
    <message>
        <source>Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!</source>
        <translation>¡No fue posible enviar el archivo de la Expedición por E-mail, porque el Auto Texto no fue configurado! ¡Por favor, verifique los Parámetros Comerciales, pestaña Facturación / Archivo Expedición!</translation>
    </message>
    <message>
        <source>ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: </source>
        <translation>ocurrió un error y no fue posible generar en la Notificación el Layout de la Expedición Verifique: </translation>
    </message>
    <message>
        <source>Iniciando geração e envio dos Boletos...</source>
        <translation>Iniciando generación y envío de los boletos...</translation>
    </message>
    <message>
        <source>Geração dos Boletos Concluída...</source>
        <translation>Generación de los boletos concluida...</translation>
    </message>
    <message>
        <source>Falha no Envio dos Boletos!</source>
        <translation>¡Falla en el envío de los boletos!</translation>
    </message>
    <message>
        <source>Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...</source>
        <translation>Incluyendo boletos en PlugBoleto. Por favor, espere...</translation>
    </message>
    <message>
        <source>Não foi possível gerar o nosso número do título %1: %2</source>
        <translation>No fue posible generar el número bancario del título %1: %2</translation>
    </message>
    <message>
        <source>Integração Vendas Cartão - Consultando Pagamento ...</source>
        <translation>Integración Ventas Tarjeta - Consultando Pago ...</translation>
    </message>
    <message>
        <source>A Pré Autorização do Cartão de Crédito do Pedido %1 expirou!</source>
        <translation>¡La preautorización de la tarjeta de crédito del pedido %1 expiró!</translation>
    </message>
    <message>
        <source>A Pré Autorização do Cartão de Crédito do Pedido %1 está com status (%2)</source>
        <translation>La preautorización de la tarjeta de crédito del pedido %1 está con estado (%2)</translation>
    </message>
    <message>
        <source>O Valor da Nota Fiscal (%1) ultrapassa o valor Pré Autorizado no Cartão de Crédito (%2)</source>
        <translation>El valor de la factura (%1) supera el valor preautorizado en la tarjeta de crédito (%2)</translation>
    </message>
    <message>
        <source>Integração Vendas Cartão - Atualizando valor da transação ...</source>
        <translation>Integración Ventas Tarjeta - Actualizando valor de la transacción ...</translation>
    </message>
    <message>
        <source>Integração Vendas Cartão - Transação OK</source>
        <translation>Integración Ventas Tarjeta - Transacción OK</translation>
    </message>
    <message>
        <source>Supplier Pay - Validando Pré-Autorizações...</source>
        <translation>Supplier Pay - Validando Preautorizaciones...</translation>
    </message>
    <message>
        <source>Supplier Pay - Pré-Autorizações - Ok</source>
        <translation>Supplier Pay - Preautorizaciones - Ok</translation>
    </message>
    <message>
        <source>Supplier Pay - Enviando Faturamento ...</source>
        <translation>Supplier Pay - Enviando Facturación ...</translation>
    </message>
    <message>
        <source>Supplier Pay - Faturamento OK</source>
        <translation>Supplier Pay - Facturación OK</translation>
    </message>
    <message>
        <source>Supplier Pay - Solicitando Boletos ...</source>
        <translation>Supplier Pay - Solicitando Boletos ...</translation>
    </message>
    <message>
        <source>Supplier Pay - Boletos Ok</source>
        <translation>Supplier Pay - Boletos Ok</translation>
    </message>
    <message>
        <source>Supplier Pay - Solicitando Cancelamento ...</source>
        <translation>Supplier Pay - Solicitando Cancelación ...</translation>
    </message>
    <message>
        <source>Supplier Pay - Cancelamento Ok</source>
        <translation>Supplier Pay - Cancelación Ok</translation>
    </message>
    <message>
        <source>Problemas ao alterar Modo!<byte value="xd"/></source>
        <translation>¡Problemas al cambiar Modo!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problemas ao setar a NFe em digitação<byte value="xd"/></source>
        <translation>Problemas al poner la NFe en digitación<byte value="xd"/></translation>
    </message>
    <message>
        <source>o cancelamento da averbação do CT-e %1</source>
        <translation>la anulación de la certificación del seguro del CT-e %1</translation>
    </message>
    <message>
        <source>a averbação do CT-e %1</source>
        <translation>la certificación del seguro del CT-e %1</translation>
    </message>
    <message>
        <source>no portal de averbação da seguradora</source>
        <translation>en el portal de certificación de la aseguradora</translation>
    </message>
    <message>
        <source>CTe(s)</source>
        <translation>CTe(s)</translation>
    </message>
    <message>
        <source>MDFe(s)</source>
        <translation>MDFe(s)</translation>
    </message>
    <message>
        <source>NFe(s)</source>
        <translation>NFe(s)</translation>
    </message>
    <message>
        <source>Nota(s)</source>
        <translation>Nota(s)</translation>
    </message>
    <message>
        <source>Atenção! Esta operação age somente sobre a NFSe da linha atual (%1), e há outra(s) NFSe(s) marcada(s) (%2)! Para prosseguir, deixe marcada somente a NFSe da linha atual ou desmarque todas.</source>
        <translation>¡Atención! ¡Esta operación actúa solo sobre la NFSe de la línea actual (%1), y hay otra(s) NFSe(s) marcada(s) (%2)! Para continuar, deje marcada solo la NFSe de la línea actual o desmarque todas.</translation>
    </message>
    <message>
        <source>NFSe(s)</source>
        <translation>NFSe(s)</translation>
    </message>
    <message>
        <source>Somente a NFSe da linha atual será cancelada; a(s) NFSe(s) marcada(s) %1 não.</source>
        <translation>Solo se cancelará la NFSe de la línea actual; la(s) NFSe(s) marcada(s) %1 no.</translation>
    </message>
    <message>
        <source>MDFe</source>
        <translation>MDFe</translation>
    </message>
    <message>
        <source>Tipo MDFe</source>
        <translation>Tipo MDFe</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Valor Carga</source>
        <translation>Valor carga</translation>
    </message>
    <message>
        <source>Qtd Doc.</source>
        <translation>Cant. doc.</translation>
    </message>
    <message>
        <source>Usuário Cancelamento</source>
        <translation>Usuario cancelación</translation>
    </message>
    <message>
        <source>Data Cancelamento</source>
        <translation>Fecha cancelación</translation>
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
        <translation>NFSe</translation>
    </message>
    <message>
        <source>Ordem de Compra</source>
        <translation>Orden de Compra</translation>
    </message>
    <message>
        <source> DFe </source>
        <translation> DFe </translation>
    </message>
    <message>
        <source>Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! </source>
        <translation>¡Atención! ¡El Manager eDoc encontró problemas con esta NFe! ¡Verifique! </translation>
    </message>
    <message>
        <source>Contingência</source>
        <translation>Contingencia</translation>
    </message>
    <message>
        <source> (Desabilitado)</source>
        <translation> (Deshabilitado)</translation>
    </message>
    <message>
        <source>ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!</source>
        <translation>¡ATENCIÓN! ¡Solo se permite visualizar una nota que no esté cancelada!</translation>
    </message>
    <message>
        <source>Operação não permitida! A Data de Faturamento escolhida não foi aberta! </source>
        <translation>¡Operación no permitida! ¡La fecha de facturación elegida no fue abierta! </translation>
    </message>
    <message>
        <source>Operação não permitida! A Data de Faturamento escolhida está Fechada! </source>
        <translation>¡Operación no permitida! ¡La fecha de facturación elegida está cerrada! </translation>
    </message>
    <message>
        <source>Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela principal! (Data Saída Nota: </source>
        <translation>¡Operación no permitida! ¡La nota seleccionada no pertenece a la misma fecha de facturación elegida en la pantalla principal! (Fecha de salida de la nota: </translation>
    </message>
    <message>
        <source> Data de Faturamento: </source>
        <translation> Fecha de facturación: </translation>
    </message>
    <message>
        <source>A Data Movimento </source>
        <translation>La fecha de movimiento </translation>
    </message>
    <message>
        <source> maior que a Data do Faturamento </source>
        <translation> mayor que la fecha de facturación </translation>
    </message>
    <message>
        <source>Atenção! Envio não permitido, selecione no máximo 50 NFe´s</source>
        <translation>¡Atención! Envío no permitido, seleccione como máximo 50 NFe</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido enviar NFe em Digitação!<byte value="xd"/>Utilize o botão resolver caso tenha NFe em Processamento.</source>
        <translation>¡Atención! ¡Solo se permite enviar NFe en digitación!<byte value="xd"/>Utilice el botón Resolver si tiene NFe en procesamiento.</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido resolver NFe em Processamento!<byte value="xd"/>Utilize o botão enviar caso tenha NFe em Digitação.</source>
        <translation>¡Atención! ¡Solo se permite resolver NFe en procesamiento!<byte value="xd"/>Utilice el botón Enviar si tiene NFe en digitación.</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
</context>
<context>
    <name>TF_eDocCancelamento</name>
    <message>
        <source>Cancelamento</source>
        <translation>Cancelación</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma os dados</source>
        <translation>Confirma los datos</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Desistência da Venda</source>
        <translation>Desistimiento de la Venta</translation>
    </message>
    <message>
        <source>Novo Faturamento</source>
        <translation>Nueva Facturación</translation>
    </message>
    <message>
        <source>Recepção Física</source>
        <translation>Recepción Física</translation>
    </message>
    <message>
        <source>Pedido Destino</source>
        <translation>Pedido Destino</translation>
    </message>
    <message>
        <source>Transferir Expedição</source>
        <translation>Transferir Expedición</translation>
    </message>
    <message>
        <source>Transferir Expedição do Pedido Origem para o Pedido Destino</source>
        <translation>Transferir Expedición del Pedido Origen al Pedido Destino</translation>
    </message>
    <message>
        <source>Realizou Transferência dos Produtos Expedidos</source>
        <translation>Realizó Transferencia de los Productos Expedidos</translation>
    </message>
    <message>
        <source> Documentos com Leitor </source>
        <translation> Documentos con Lector </translation>
    </message>
    <message>
        <source>A justificativa deve conter mais de 15 caracteres!</source>
        <translation>¡La justificación debe contener más de 15 caracteres!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!</source>
        <translation>¡ATENCIÓN! Informe el Motivo de la Cancelación. ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Transferência Expedição</source>
        <translation>Transferencia Expedición</translation>
    </message>
    <message>
        <source>Documento Nº </source>
        <translation>Documento Nº </translation>
    </message>
    <message>
        <source>, não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!</source>
        <translation>, no será posible cancelar la Nota porque la Recepción Física informada no fue Cerrada! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!</source>
        <translation>¡No es posible cancelar la Nota porque la Recepción Física informada no fue Cerrada! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na situação de Aprovado! Por favor, verifique!</source>
        <translation>¡No es posible cancelar la Nota porque el Pedido informado no es válido, no tiene Romaneo o no está en la situación de Aprobado! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, verifique!</source>
        <translation>¡No es posible cancelar la Nota porque el Pedido informado tiene un Romaneo Expedido! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!</source>
        <translation>¡No es posible cancelar la Nota porque el Pedido informado tiene expedición! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a transferência de produtos Expedidos manualmente! </source>
        <translation>¡El Pedido de Destino informado tiene ítems de Composición o Similares y será obligatorio hacer la transferencia de productos Expedidos manualmente! </translation>
    </message>
    <message>
        <source>O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a transferência de produtos Expedidos manualmente!</source>
        <translation>¡El Pedido de Destino informado tiene ítems de Composición o Similares y será obligatorio hacer la transferencia de productos Expedidos manualmente!</translation>
    </message>
    <message>
        <source>O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! </source>
        <translation>¡El Pedido de Destino informado no puede ser el mismo que el Pedido Origen! </translation>
    </message>
    <message>
        <source>Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!</source>
        <translation>¡No es posible cancelar la Nota porque el Pedido informado ya está expedido! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>A transferência de produtos expedidos não está disponível.</source>
        <translation>La transferencia de productos expedidos no está disponible.</translation>
    </message>
    <message>
        <source>Transferência Concluída</source>
        <translation>Transferencia Concluida</translation>
    </message>
    <message>
        <source>Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em &quot;Transferência Expedição&quot;</source>
        <translation>¡No es posible continuar con la Cancelación porque quedaron ítems de la expedición por transferir al Pedido de Destino! Por favor, haga clic nuevamente en &quot;Transferencia Expedición&quot;</translation>
    </message>
    <message>
        <source>ATENÇÃO!<byte value="xd"/>Para o motivo &quot;Desistência da Venda&quot; é obrigatório informar uma Recepção Física encerrada para Documento Nº </source>
        <translation>¡ATENCIÓN!<byte value="xd"/>Para el motivo &quot;Desistimiento de la Venta&quot; es obligatorio informar una Recepción Física cerrada para el Documento Nº </translation>
    </message>
    <message>
        <source> e a mesma se encontra sem preenchimento! Por favor, verifique!</source>
        <translation> y la misma está sin completar! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO!<byte value="xd"/>Para o motivo &quot;Novo Faturamento&quot; é obrigatório informar um Pedido de Destino para Documento Nº </source>
        <translation>¡ATENCIÓN!<byte value="xd"/>Para el motivo &quot;Nueva Facturación&quot; es obligatorio informar un Pedido de Destino para el Documento Nº </translation>
    </message>
    <message>
        <source> e o mesmo se encontra sem preenchimento! Por favor, verifique!</source>
        <translation> y el mismo está sin completar! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Para o motivo &quot;Desistência da Venda&quot; é obrigatório informar uma Recepção Física encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!</source>
        <translation>¡ATENCIÓN! Para el motivo &quot;Desistimiento de la Venta&quot; es obligatorio informar una Recepción Física cerrada y la misma está sin completar! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Para o motivo &quot;Novo Faturamento&quot; é obrigatório informar uma Pedido de Destino e o mesmo se encontra sem preenchimento! Por favor, verifique!</source>
        <translation>¡ATENCIÓN! Para el motivo &quot;Nueva Facturación&quot; es obligatorio informar un Pedido de Destino y el mismo está sin completar! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO!<byte value="xd"/>Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em &quot;Transferência Expedição.</source>
        <translation>¡ATENCIÓN!<byte value="xd"/>¡No es posible continuar con la Cancelación porque quedaron ítems de la expedición por transferir al Pedido de Destino! Por favor, haga clic nuevamente en &quot;Transferencia Expedición.</translation>
    </message>
    <message>
        <source>A justificativa deve conter no máximo 255 caracteres!</source>
        <translation>¡La justificación debe contener como máximo 255 caracteres!</translation>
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
        <translation>Esp.</translation>
    </message>
    <message>
        <source>Serie </source>
        <translation>Serie </translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Modo </source>
        <translation>Modo </translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Destinatario</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Saída/Entrada</source>
        <translation>Salida/Entrada</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Categoria </source>
        <translation>Categoría </translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Usuario Creación</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Clave de Acceso</translation>
    </message>
    <message>
        <source>Documentos em Contingência EPEC não Autorizados</source>
        <translation>Documentos en Contingencia EPEC no Autorizados</translation>
    </message>
    <message>
        <source>&amp;Transmitir</source>
        <translation>&amp;Transmitir</translation>
    </message>
    <message>
        <source>Transmitir NFe</source>
        <translation>Transmitir NFe</translation>
    </message>
    <message>
        <source>&amp;Resolver</source>
        <translation>&amp;Resolver</translation>
    </message>
    <message>
        <source>Resolver NFe</source>
        <translation>Resolver NFe</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localiza</translation>
    </message>
    <message>
        <source>Localiza</source>
        <translation>Localiza</translation>
    </message>
    <message>
        <source>Exporta Excel</source>
        <translation>Exporta Excel</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Documentos Enviados:</source>
        <translation>Documentos Enviados:</translation>
    </message>
    <message>
        <source>Autorizados:</source>
        <translation>Autorizados:</translation>
    </message>
    <message>
        <source>Com Erro:</source>
        <translation>Con Error:</translation>
    </message>
    <message>
        <source>Aguarde o processamento em vermelho</source>
        <translation>Espere el procesamiento en rojo</translation>
    </message>
    <message>
        <source>Processo Concluído</source>
        <translation>Proceso Concluido</translation>
    </message>
</context>
<context>
    <name>TF_eDocImpressaoBoleto</name>
    <message>
        <source>Detalhe Nota Faturada</source>
        <translation>Detalle Nota Facturada</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Esta empresa não está com parâmetros de Notificação configurados.</source>
        <translation>Esta empresa no tiene configurados los parámetros de Notificación.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.</source>
        <translation>¡ATENCIÓN! Esta empresa no tiene configurados los parámetros de Notificación.</translation>
    </message>
    <message>
        <source>É necessário informar o email do remetente(Processo Notificação 1) para a NFe </source>
        <translation>Es necesario informar el e-mail del remitente(Proceso Notificación 1) para la NF-e </translation>
    </message>
    <message>
        <source> série </source>
        <translation> serie </translation>
    </message>
    <message>
        <source>É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe </source>
        <translation>Es necesario informar el e-mail del destinatario(Grupo Financiero de los e-mails de la Entidad) para la NF-e </translation>
    </message>
    <message>
        <source>&amp;Impressão</source>
        <translation>&amp;Impresión</translation>
    </message>
</context>
<context>
    <name>TF_eDocImpressaoDocumentos</name>
    <message>
        <source>Impressão de Documentos</source>
        <translation>Impresión de documentos</translation>
    </message>
    <message>
        <source>Contrato Prestação Serviço</source>
        <translation>Contrato de prestación de servicio</translation>
    </message>
    <message>
        <source>Declaração</source>
        <translation>Declaración</translation>
    </message>
    <message>
        <source>Carta Frete</source>
        <translation>Carta flete</translation>
    </message>
    <message>
        <source>Abastecimento Viagem</source>
        <translation>Abastecimiento de viaje</translation>
    </message>
    <message>
        <source>É Necessário Informar um Tipo de Documento!</source>
        <translation>¡Es necesario informar un tipo de documento!</translation>
    </message>
    <message>
        <source>O CT-e %1 Não esta com situação Autorizada! Por favor Verifique.</source>
        <translation>¡El CT-e %1 no está con situación autorizada! Por favor verifique.</translation>
    </message>
    <message>
        <source>Problemas ao buscar o modelo. Verifique o cadastro de modelos!</source>
        <translation>Problemas al buscar el modelo. ¡Verifique el registro de modelos!</translation>
    </message>
    <message>
        <source>Processo Concluído!</source>
        <translation>¡Proceso concluido!</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o OpenOffice.<byte value="xd"/>
Verifique se este software está instalado!</source>
        <translation>No fue posible iniciar OpenOffice.<byte value="xd"/>
¡Verifique si este software está instalado!</translation>
    </message>
    <message>
        <source>Não existe nenhum Software necessário para visualizar o documento!<byte value="xd"/>Verifique a instalação do Microsoft Office ou OpenOffice</source>
        <translation>¡No existe ningún software necesario para visualizar el documento!<byte value="xd"/>Verifique la instalación de Microsoft Office u OpenOffice</translation>
    </message>
    <message>
        <source>Não foi possível acessar o modelo do OpenOffice.<byte value="xd"/>
Verifique se existe layout do modelo cadastrado ou se o mesmo não está sendo visualizado!</source>
        <translation>No fue posible acceder al modelo de OpenOffice.<byte value="xd"/>
¡Verifique si existe el diseño del modelo registrado o si no está siendo visualizado!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>.:: Aviso ::.</source>
        <translation>.:: Aviso ::.</translation>
    </message>
</context>
<context>
    <name>TF_eDocObservacao</name>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s selecionadas.</source>
        <translation>¡Atención! Hay más de una NFe seleccionada. Esta observación se aplicará a todas las NFe´s seleccionadas.</translation>
    </message>
    <message>
        <source>Cofirma a operação?</source>
        <translation>¿Confirma la operación?</translation>
    </message>
    <message>
        <source>Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s selecionadas.</source>
        <translation>¡Atención! Hay más de un CTe seleccionado. Esta observación se aplicará a todos los CTe´s seleccionados.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Problemas ao gravar Observações!</source>
        <translation>¡Problemas al grabar Observaciones!</translation>
    </message>
</context>
<context>
    <name>TF_eDocSetaChaveNFSe</name>
    <message>
        <source>Informe Chave NFSe</source>
        <translation>Informe Clave NFSe</translation>
    </message>
    <message>
        <source>NFSe</source>
        <translation>NFSe</translation>
    </message>
    <message>
        <source>Informe Chave Consultada na Prefeitura</source>
        <translation>Informe Clave Consultada en la Municipalidad</translation>
    </message>
    <message>
        <source>É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por algum motivo a prefeitura não retornou essa chave da nota que é composta por 8 letras separadas por um hifen, por exemplo: ABCD-XYZW</source>
        <translation>Es necesario informar manualmente la clave de la nota consultada en la municipalidad. Porque por algún motivo la municipalidad no devolvió esa clave de la nota que se compone de 8 letras separadas por un guion, por ejemplo: ABCD-XYZW</translation>
    </message>
    <message>
        <source>Informe a chave!</source>
        <translation>¡Informe la clave!</translation>
    </message>
    <message>
        <source>Ok, chave aplicada!</source>
        <translation>¡Ok, clave aplicada!</translation>
    </message>
    <message>
        <source>A chave informada tem menos de 8 letras! A chave da nota é composta por 8 letras separadas por um hifen, por exemplo: ABCD-XYZW</source>
        <translation>¡La clave informada tiene menos de 8 letras! La clave de la nota se compone de 8 letras separadas por un guion, por ejemplo: ABCD-XYZW</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao banco de dados do Manager eDoc para gravar a chave. Verifique as configurações EdocNFSe da instalação.</source>
        <translation>No fue posible conectarse a la base de datos del Manager eDoc para grabar la clave. Verifique la configuración EdocNFSe de la instalación.</translation>
    </message>
    <message>
        <source>Não foi possível gravar a chave no banco de dados do Manager eDoc.</source>
        <translation>No fue posible grabar la clave en la base de datos del Manager eDoc.</translation>
    </message>
</context>
<context>
    <name>TF_eDocValidaNumeroNota</name>
    <message>
        <source>Formulário de Confirmação</source>
        <translation>Formulario de Confirmación</translation>
    </message>
    <message>
        <source>Informe o Número da Nota</source>
        <translation>Informe el Número de la Nota</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>É necessário informar o número da Nota!</source>
        <translation>¡Es necesario informar el número de la Nota!</translation>
    </message>
    <message>
        <source>O Número de Documento informado (</source>
        <translation>El Número de Documento informado (</translation>
    </message>
    <message>
        <source>) não corresponde com a Sequencia correta de Numeração das Notas (</source>
        <translation>) no corresponde con la Secuencia correcta de Numeración de las Notas (</translation>
    </message>
    <message>
        <source>). Por favor, verifique!</source>
        <translation>). ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>TF_eDoc_Impressao_Comprovantes</name>
    <message>
        <source>Impressão Comprovantes</source>
        <translation>Impresión de comprobantes</translation>
    </message>
    <message>
        <source>Im&amp;prime</source>
        <translation>Im&amp;prime</translation>
    </message>
    <message>
        <source>Comprovante de Entrega</source>
        <translation>Comprobante de entrega</translation>
    </message>
    <message>
        <source>Relação de Canhotos</source>
        <translation>Relación de talones</translation>
    </message>
    <message>
        <source>Não foi selecionado uma opção para impressão!</source>
        <translation>¡No se seleccionó ninguna opción para imprimir!</translation>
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
        <translation>&amp;Cancela</translation>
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
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>TGeracaoBoleto</name>
    <message>
        <source>Não há boletos a serem impressos!</source>
        <translation>¡No hay boletos para imprimir!</translation>
    </message>
    <message>
        <source>O título referente a nota </source>
        <translation>El título referente a la nota </translation>
    </message>
    <message>
        <source> não esta relacionado a nenhum banco!</source>
        <translation> no está relacionado con ningún banco!</translation>
    </message>
    <message>
        <source>Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!</source>
        <translation>¡No existe Cuenta Corriente registrada en el título ni ninguna cuenta predeterminada en este banco!</translation>
    </message>
    <message>
        <source>Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!</source>
        <translation>¡Atención! ¡No se permite generar Boleto de Títulos por Cobrar originados de Notas de Salida no autorizadas!</translation>
    </message>
    <message>
        <source>Outra sessão está gerando o boleto dos títulos %1; eles ficaram fora desta geração.</source>
        <translation>Otra sesión está generando el boleto de los títulos %1; quedaron fuera de esta generación.</translation>
    </message>
</context>
<context>
    <name>TGeradorCTeTX2</name>
    <message>
        <source>Email não enviado ao </source>
        <translation>Email no enviado al </translation>
    </message>
    <message>
        <source>Informe o email do tipo Faturamento no cadastro de Entidade - Aba &quot;Email&quot;</source>
        <translation>Informe el email del tipo Facturación en el registro de Entidad - Pestaña &quot;Email&quot;</translation>
    </message>
    <message>
        <source>Atenção! A Chave de acesso não foi gerada corretamente!</source>
        <translation>¡Atención! ¡La Clave de acceso no fue generada correctamente!</translation>
    </message>
    <message>
        <source>ERRO TAG CTe </source>
        <translation>ERROR TAG CTe </translation>
    </message>
    <message>
        <source>ERRO CTE: </source>
        <translation>ERROR CTE: </translation>
    </message>
    <message>
        <source>. É necessário informar um veículo.</source>
        <translation>. Es necesario informar un vehículo.</translation>
    </message>
    <message>
        <source>.O campo Capacidade (KG) do Veículo </source>
        <translation>.El campo Capacidad (KG) del Vehículo </translation>
    </message>
    <message>
        <source> ultrapassou 6 caracteres.</source>
        <translation> superó 6 caracteres.</translation>
    </message>
    <message>
        <source>.O campo UF Placa do Veículo </source>
        <translation>.El campo UF Placa del Vehículo </translation>
    </message>
    <message>
        <source> está incorreto.</source>
        <translation> está incorrecto.</translation>
    </message>
    <message>
        <source>.O campo UF do Proprietário do Veículo </source>
        <translation>.El campo UF del Propietario del Vehículo </translation>
    </message>
    <message>
        <source>.O campo Base de Cálculo ICMS deverá ser preenchido.</source>
        <translation>.El campo Base de Cálculo ICMS deberá ser completado.</translation>
    </message>
    <message>
        <source>.O campo Alíquota ICMS deverá ser preenchido.</source>
        <translation>.El campo Alícuota ICMS deberá ser completado.</translation>
    </message>
    <message>
        <source>.O campo Valor Imposto ICMS deverá ser preenchido.</source>
        <translation>.El campo Valor Impuesto ICMS deberá ser completado.</translation>
    </message>
    <message>
        <source>.O campo Alíquota Redução ICMS deverá ser preenchido.</source>
        <translation>.El campo Alícuota Reducción ICMS deberá ser completado.</translation>
    </message>
</context>
<context>
    <name>TGeradorNFeTX2</name>
    <message>
        <source>Atenção! A Chave de acesso não foi gerada corretamente!</source>
        <translation>¡Atención! ¡La clave de acceso no se generó correctamente!</translation>
    </message>
    <message>
        <source>Validando Categoria da Nota de Entrada</source>
        <translation>Validando la Categoría de la Factura de Entrada</translation>
    </message>
    <message>
        <source>Categoria da Nota de Entrada Validada!!</source>
        <translation>¡¡Categoría de la Factura de Entrada Validada!!</translation>
    </message>
    <message>
        <source>Atenção! Série %1 não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série entre 920 e 969</source>
        <translation>¡Atención! Serie %1 no permitida para emisor Persona Física. Para este tipo de emisor utilice una serie entre 920 y 969</translation>
    </message>
    <message>
        <source>Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia %1 para o ambiente de %2.</source>
        <translation>¡Atención! Los Códigos de Medio de Pago (16, 17, 18 y 19) solo serán válidos a partir del día %1 para el ambiente de %2.</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na Categoria da Nota!<byte value="xd"/>Categoria de Entrada: %1-%2</source>
        <translation>¡Atención! ¡Operación no permitida! ¡Es necesario parametrizar el Tipo de Movimiento de Reversión (Salida) en la Categoría de la Factura!<byte value="xd"/>Categoría de Entrada: %1-%2</translation>
    </message>
</context>
<context>
    <name>THomologacaoBoleto</name>
    <message>
        <source>ATENÇÃO! Conta Corrente em Homologação!</source>
        <translation>¡ATENCIÓN! ¡Cuenta corriente en homologación!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Houve Alteração na quantidade de registro que compõem a chave de homologação!</source>
        <translation>¡Hubo alteración en la cantidad de registros que componen la clave de homologación!</translation>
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
        <translation>¡La URL del webservice no está configurada!</translation>
    </message>
    <message>
        <source>O Usuário do webservice não está parametrizado!</source>
        <translation>¡El usuario del webservice no está configurado!</translation>
    </message>
    <message>
        <source>A Senha do webservice não está parametrizado!</source>
        <translation>¡La contraseña del webservice no está configurada!</translation>
    </message>
    <message>
        <source>O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!</source>
        <translation>¡El e-mail del destinatario de la notificación en caso de falla de envío/estructura no está configurado!</translation>
    </message>
    <message>
        <source>Falha no envio do XML. Erro: </source>
        <translation>Falla en el envío del XML. Error: </translation>
    </message>
    <message>
        <source>Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - </source>
        <translation>Error al grabar el XML de Integración Safe Trace - Serialización de los datos - </translation>
    </message>
    <message>
        <source>Erro na gravação do XML de Integração Safe Trace </source>
        <translation>Error al grabar el XML de Integración Safe Trace </translation>
    </message>
    <message>
        <source>Erro ao gerar Notificação. Erro: </source>
        <translation>Error al generar la notificación. Error: </translation>
    </message>
</context>
<context>
    <name>TMonitoramentoViagemSoap</name>
    <message>
        <source>URL do webservice não está parametrizado!</source>
        <translation>¡La URL del webservice no está parametrizada!</translation>
    </message>
    <message>
        <source>O Usuário do webservice não está parametrizado!</source>
        <translation>¡El usuario del webservice no está parametrizado!</translation>
    </message>
    <message>
        <source>A Senha do webservice não está parametrizado!</source>
        <translation>¡La contraseña del webservice no está parametrizada!</translation>
    </message>
    <message>
        <source>Falha no envio do XML. Erro: </source>
        <translation>Falla en el envío del XML. Error: </translation>
    </message>
    <message>
        <source>no sistema de monitoramento de viagens</source>
        <translation>en el sistema de monitoreo de viajes</translation>
    </message>
    <message>
        <source>a viagem do romaneio %1</source>
        <translation>el viaje de la hoja de carga %1</translation>
    </message>
    <message>
        <source>o cancelamento da viagem do romaneio %1</source>
        <translation>la anulación del viaje de la hoja de carga %1</translation>
    </message>
</context>
<context>
    <name>TOperacoesCFe</name>
    <message>
        <source>Término do Envio da CFe ao SAT</source>
        <translation>Fin del envío del CFe al SAT</translation>
    </message>
    <message>
        <source>Início do Envio da CFe ao SAT</source>
        <translation>Inicio del envío del CFe al SAT</translation>
    </message>
    <message>
        <source>   Enviando arquivo...</source>
        <translation>   Enviando archivo...</translation>
    </message>
    <message>
        <source>   Aguardando retorno do SAT...</source>
        <translation>   Esperando la respuesta del SAT...</translation>
    </message>
    <message>
        <source>   Processando retorno do SAT...</source>
        <translation>   Procesando la respuesta del SAT...</translation>
    </message>
    <message>
        <source>   Autorizado o uso da CFe</source>
        <translation>   Autorizado el uso del CFe</translation>
    </message>
    <message>
        <source>Atualização realizada!</source>
        <translation>¡Actualización realizada!</translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar um CFe-SAT na situação &quot;Autorizada&quot;!</source>
        <translation>¡Atención! ¡Solo se permite cancelar un CFe-SAT en la situación &quot;Autorizada&quot;!</translation>
    </message>
    <message>
        <source>Cancelamento da CFe.</source>
        <translation>Cancelación del CFe.</translation>
    </message>
    <message>
        <source>   Consultando a CFe no SAT...</source>
        <translation>   Consultando el CFe en el SAT...</translation>
    </message>
    <message>
        <source>A CFe não foi enviada novamente: o SAT pode já tê-la emitido e a consulta não respondeu. Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>El CFe no fue enviado nuevamente: el SAT puede ya haberlo emitido y la consulta no respondió. A continuación el error devuelto.<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>TPdfViewer</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TPesquisaGlobalBase</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Não foi possível pesquisar com esse valor. Por favor, verifique!</source>
        <translation>No fue posible buscar con ese valor. Por favor, verifique.</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
</context>
<context>
    <name>TRDprint</name>
    <message>
        <source>A impressão não foi iniciada.</source>
        <translation>La impresión no fue iniciada.</translation>
    </message>
</context>
<context>
    <name>TReclassificacao</name>
    <message>
        <source>a reclassificação de estoque do documento %1</source>
        <translation>la reclasificación de stock del documento %1</translation>
    </message>
    <message>
        <source>no sistema que recebe as reclassificações</source>
        <translation>en el sistema que recibe las reclasificaciones</translation>
    </message>
    <message>
        <source>Não foi encontrado o item para a Reclassificacao informada: </source>
        <translation>No se encontró el ítem para la reclasificación informada: </translation>
    </message>
</context>
<context>
    <name>TReportDesigner</name>
    <message>
        <source>Gerador de Relatórios</source>
        <translation>Generador de Informes</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Campos</source>
        <translation>Campos</translation>
    </message>
    <message>
        <source>Inserir Campo</source>
        <translation>Insertar Campo</translation>
    </message>
    <message>
        <source>Negrito</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Visível</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Esquerda (mm)</source>
        <translation>Izquierda (mm)</translation>
    </message>
    <message>
        <source>Topo (mm)</source>
        <translation>Arriba (mm)</translation>
    </message>
    <message>
        <source>Largura (mm)</source>
        <translation>Ancho (mm)</translation>
    </message>
    <message>
        <source>Altura (mm)</source>
        <translation>Alto (mm)</translation>
    </message>
    <message>
        <source>Fonte</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Texto</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Salvar Arquivo</source>
        <translation>Guardar Archivo</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Modelo de relatório (*.xml)</source>
        <translation>Modelo de informe (*.xml)</translation>
    </message>
</context>
<context>
    <name>TReportViewer</name>
    <message>
        <source>Gerando as páginas...</source>
        <translation>Generando las páginas...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>TRotaDocumento</name>
    <message>
        <source>Consultando %1 ...</source>
        <translation>Consultando %1 ...</translation>
    </message>
    <message>
        <source>Setando parâmetros ...</source>
        <translation>Configurando parámetros ...</translation>
    </message>
    <message>
        <source>Resolvendo %1...</source>
        <translation>Resolviendo %1...</translation>
    </message>
    <message>
        <source>Processando retorno...</source>
        <translation>Procesando respuesta...</translation>
    </message>
    <message>
        <source>%1 %2: o Manager eDoc ainda não concluiu o cancelamento! Permanece em Processamento; utilize o botão Resolve mais tarde.</source>
        <translation>%1 %2: ¡el Manager eDoc todavía no concluyó la cancelación! Permanece en Procesamiento; utilice el botón Resolve más tarde.</translation>
    </message>
    <message>
        <source>%1 %2: sem resposta do Manager eDoc! Permanece em Processamento; utilize o botão Resolve.</source>
        <translation>%1 %2: ¡sin respuesta del Manager eDoc! Permanece en Procesamiento; utilice el botón Resolve.</translation>
    </message>
    <message>
        <source>%1 %2: retorno do Manager eDoc ilegível! Permanece em Processamento; utilize o botão Resolve.</source>
        <translation>%1 %2: ¡respuesta ilegible del Manager eDoc! Permanece en Procesamiento; utilice el botón Resolve.</translation>
    </message>
    <message>
        <source>%1 %2: sem resposta do Manager eDoc! A situação não foi alterada; consulte o Manager eDoc antes de enviar o evento novamente.</source>
        <translation>%1 %2: ¡sin respuesta del Manager eDoc! La situación no fue alterada; consulte el Manager eDoc antes de enviar el evento nuevamente.</translation>
    </message>
    <message>
        <source>%1 %2: consulta do Manager eDoc ilegível!</source>
        <translation>%1 %2: ¡consulta del Manager eDoc ilegible!</translation>
    </message>
    <message>
        <source>Atenção! A %1 de identificação %2 não existe mais! Nada foi feito com ela.</source>
        <translation>¡Atención! ¡La %1 de identificación %2 ya no existe! No se hizo nada con ella.</translation>
    </message>
    <message>
        <source>Atenção! O %1 de identificação %2 não existe mais! Nada foi feito com ele.</source>
        <translation>¡Atención! ¡El %1 de identificación %2 ya no existe! No se hizo nada con él.</translation>
    </message>
    <message>
        <source>Atenção! A %1 %2 foi alterada por outro usuário (situação &quot;%3&quot;)! Nada foi feito com ela.</source>
        <translation>¡Atención! ¡La %1 %2 fue alterada por otro usuario (situación &quot;%3&quot;)! No se hizo nada con ella.</translation>
    </message>
    <message>
        <source>Atenção! O %1 %2 foi alterado por outro usuário (situação &quot;%3&quot;)! Nada foi feito com ele.</source>
        <translation>¡Atención! ¡El %1 %2 fue alterado por otro usuario (situación &quot;%3&quot;)! No se hizo nada con él.</translation>
    </message>
    <message>
        <source>Problemas ao descartar MDFe do Manager e-Doc!</source>
        <translation>¡Problemas al descartar el MDFe del Manager e-Doc!</translation>
    </message>
    <message>
        <source>Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! <byte value="xd"/></source>
        <translation>¡Atención! ¡El Manager eDoc encontró problemas con esta NFe! ¡Verifique! <byte value="xd"/></translation>
    </message>
    <message>
        <source>%1 %2: outro usuário está resolvendo este documento neste momento! Nada foi feito com ele; utilize o botão Resolve mais tarde.</source>
        <translation>%1 %2: ¡otro usuario está resolviendo este documento en este momento! No se hizo nada con él; utilice el botón Resolve más tarde.</translation>
    </message>
</context>
<context>
    <name>TSAT</name>
    <message>
        <source>Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.</source>
        <translation>Los parámetros de comunicación del SAT no están informados en la pantalla Parámetros de PDV, pestaña SAT.</translation>
    </message>
    <message>
        <source>O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na kaldo_pdv.parametros campo sat_delimitador.</source>
        <translation>El delimitador de campo usado en la lectura del archivo de retorno no está configurado en kaldo_pdv.parametros campo sat_delimitador.</translation>
    </message>
    <message>
        <source>O CNPJ da Software House não está parametrizado.</source>
        <translation>El CNPJ de la Software House no está parametrizado.</translation>
    </message>
    <message>
        <source>A versão do SAT utilizado não está parametrizada.</source>
        <translation>La versión del SAT utilizado no está parametrizada.</translation>
    </message>
    <message>
        <source>O modelo de documento utilizado para o SAT não está parametrizado.</source>
        <translation>El modelo de documento utilizado para el SAT no está parametrizado.</translation>
    </message>
    <message>
        <source>A assinatura do SAT não está parametrizada.</source>
        <translation>La firma del SAT no está parametrizada.</translation>
    </message>
    <message>
        <source>A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado.</source>
        <translation>La UF del cliente no fue informada. Por favor verifique si el CEP del cliente está registrado.</translation>
    </message>
    <message>
        <source>O município do cliente não foi informado. Por favor verifique se o município está informado no cadastro do cliente.</source>
        <translation>El municipio del cliente no fue informado. Por favor verifique si el municipio está informado en el registro del cliente.</translation>
    </message>
    <message>
        <source>O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do cliente.</source>
        <translation>El barrio del cliente no fue informado. Por favor verifique si el barrio está informado en el registro del cliente.</translation>
    </message>
    <message>
        <source>O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do cliente.</source>
        <translation>La dirección del cliente no fue informada. Por favor verifique si la dirección está informada en el registro del cliente.</translation>
    </message>
    <message>
        <source>Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT</source>
        <translation>Problema al enviar el CFe al SAT: el SAT no llenó el retorno</translation>
    </message>
    <message>
        <source>Problema ao Enviar CFe ao SAT: </source>
        <translation>Problema al enviar el CFe al SAT: </translation>
    </message>
    <message>
        <source>Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.<byte value="xd"/></source>
        <translation>Ocurrió un error al enviar el CF-e al SAT. A continuación el error devuelto.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT</source>
        <translation>Problema al consultar el CFe en el SAT: el SAT no llenó el retorno</translation>
    </message>
    <message>
        <source>O Cupom Consultado não foi encontrado no SAT.</source>
        <translation>El cupón consultado no fue encontrado en el SAT.</translation>
    </message>
    <message>
        <source>Autorizado o uso da CFe pelo SAT.</source>
        <translation>Autorizado el uso del CFe por el SAT.</translation>
    </message>
    <message>
        <source>Cancelamento Homologado pelo SAT.</source>
        <translation>Cancelación homologada por el SAT.</translation>
    </message>
    <message>
        <source><byte value="xd"/> Problema ao Cancelar CFe pelo SAT. <byte value="xd"/></source>
        <translation><byte value="xd"/> Problema al cancelar el CFe por el SAT. <byte value="xd"/></translation>
    </message>
    <message>
        <source>Não foi possível imprimir: nenhuma impressora aceitou o documento. O arquivo foi gravado em: </source>
        <translation>No fue posible imprimir: ninguna impresora aceptó el documento. El archivo se guardó en: </translation>
    </message>
    <message>
        <source>O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador configurado no DodidOdur, por favor verifique.</source>
        <translation>El delimitador de archivo, para documentos del tipo CFE, configurado en el sistema es diferente del delimitador configurado en el DodidOdur, por favor verifique.</translation>
    </message>
    <message>
        <source>Erro ao atualizar o TX2!<byte value="xd"/></source>
        <translation>¡Error al actualizar el TX2!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Falha ao atualizar o cupom! </source>
        <translation>¡Falla al actualizar el cupón! </translation>
    </message>
    <message>
        <source>Data de emissão inválida: </source>
        <translation>Fecha de emisión inválida: </translation>
    </message>
    <message>
        <source>Problema ao Consultar CFe no SAT: o retorno do SAT veio incompleto e nada dele foi gravado.</source>
        <translation>Problema al consultar el CFe en el SAT: el retorno del SAT llegó incompleto y no se grabó nada de él.</translation>
    </message>
</context>
<context>
    <name>TcxLocalizer</name>
    <message>
        <source>Não foi possível ler o arquivo de tradução %1</source>
        <translation>No fue posible leer el archivo de traducción %1</translation>
    </message>
</context>
<context>
    <name>TextoImpressao</name>
    <message>
        <source>Espaçamento de %1 linhas por polegada não suportado</source>
        <translation>Espaciado de %1 líneas por pulgada no soportado</translation>
    </message>
    <message>
        <source>Passo de %1 caracteres por polegada não suportado</source>
        <translation>Paso de %1 caracteres por pulgada no soportado</translation>
    </message>
    <message>
        <source>Página de texto de %1 linhas por %2 colunas inválida</source>
        <translation>Página de texto de %1 líneas por %2 columnas inválida</translation>
    </message>
</context>
<context>
    <name>U_BoletoArmazenado</name>
    <message>
        <source>Não foi possível ler o arquivo </source>
        <translation>No fue posible leer el archivo </translation>
    </message>
</context>
<context>
    <name>U_FaixaNossoNumero</name>
    <message>
        <source>Nosso-Número: </source>
        <translation>Nuestro número: </translation>
    </message>
    <message>
        <source> Atual  -&gt; </source>
        <translation> Actual  -&gt; </translation>
    </message>
    <message>
        <source> Limite -&gt; </source>
        <translation> Límite -&gt; </translation>
    </message>
    <message>
        <source>Entre em contato com o Banco </source>
        <translation>Póngase en contacto con el banco </translation>
    </message>
    <message>
        <source>, para obter uma nova faixa.</source>
        <translation>, para obtener un nuevo rango.</translation>
    </message>
    <message>
        <source>da conta corrente </source>
        <translation>de la cuenta corriente </translation>
    </message>
    <message>
        <source>A faixa de nosso-número </source>
        <translation>El rango de nuestro número </translation>
    </message>
    <message>
        <source>acabou!</source>
        <translation>¡se agotó!</translation>
    </message>
    <message>
        <source> acabou!</source>
        <translation> ¡se agotó!</translation>
    </message>
    <message>
        <source>A faixa de nosso-número atual </source>
        <translation>El rango actual de nuestro número </translation>
    </message>
    <message>
        <source>está acabando!!</source>
        <translation>¡¡se está agotando!!</translation>
    </message>
    <message>
        <source> está acabando!!</source>
        <translation> ¡¡se está agotando!!</translation>
    </message>
</context>
<context>
    <name>U_Library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del ordenador local.</translation>
    </message>
</context>
<context>
    <name>U_RotinasArquivo</name>
    <message>
        <source>Extensão de arquivo não suportada!</source>
        <translation>¡Extensión de archivo no soportada!</translation>
    </message>
    <message>
        <source>A planilha XLS comporta no máximo %1 linhas e %2 colunas</source>
        <translation>La planilla XLS admite como máximo %1 filas y %2 columnas</translation>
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
        <translation>Exportar datos de la grilla</translation>
    </message>
    <message>
        <source>Arquivo já existe. Deseja substituí-lo?</source>
        <translation>El archivo ya existe. ¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>Exportação do grid concluída.</source>
        <translation>Exportación de la grilla concluida.</translation>
    </message>
</context>
<context>
    <name>U_RotinasBD</name>
    <message>
        <source>ATENÇÃO: Não está homologada a impressão de boleto para a conta %1, espécie de cobrança %2  e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!</source>
        <translation>ATENCIÓN: ¡No está homologada la impresión de boleto para la cuenta %1, especie de cobranza %2  y no será posible la emisión del boleto, por favor, contacte al administrador del sistema!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba &quot;Permissões&quot; sub-aba &quot;CTe&quot;. Por Favor Verifique!</source>
        <translation>¡Su usuario no tiene permiso para manifestar un CTe (registro de empleado, pestaña &quot;Permisos&quot;, subpestaña &quot;CTe&quot;. ¡Por favor verifique!</translation>
    </message>
</context>
<context>
    <name>U_RotinasTexto</name>
    <message>
        <source>Configuração CodificaTexto não informada</source>
        <translation>Configuración CodificaTexto no informada</translation>
    </message>
</context>
<context>
    <name>ValorCampo</name>
    <message>
        <source>Valor inválido para o campo %1: o caractere nulo não é aceito.</source>
        <translation>Valor inválido para el campo %1: el carácter nulo no se acepta.</translation>
    </message>
    <message>
        <source>Valor inválido para o campo %1: informe um número.</source>
        <translation>Valor inválido para el campo %1: informe un número.</translation>
    </message>
    <message>
        <source>Valor inválido para o campo %1: informe uma data no formato DD/MM/AAAA.</source>
        <translation>Valor inválido para el campo %1: informe una fecha en el formato DD/MM/AAAA.</translation>
    </message>
</context>
<context>
    <name>XlsSheetWriter</name>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>No fue posible grabar el archivo %1</translation>
    </message>
    <message>
        <source>A planilha XLS comporta no máximo %1 linhas e %2 colunas</source>
        <translation>La planilla XLS admite como máximo %1 filas y %2 columnas</translation>
    </message>
</context>
<context>
    <name>XlsxSheetWriter</name>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>No fue posible grabar el archivo %1</translation>
    </message>
    <message>
        <source>Erro ao gravar a planilha: %1</source>
        <translation>Error al grabar la planilla: %1</translation>
    </message>
</context>
<context>
    <name>siLang_F_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <comment>IDS_0</comment>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <comment>IDS_1</comment>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>siLang_F_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <comment>IDS_0</comment>
        <translation>Listado</translation>
    </message>
</context>
</TS>
