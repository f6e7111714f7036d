<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Mirelo</name>
    <message>
        <source>Mirelo runs without a tray icon</source>
        <translation>O Mirelo está em execução sem ícone na bandeja</translation>
    </message>
    <message>
        <source>Open Mirelo from your applications to see the recent codes. This desktop shows no tray icons; Mirelo keeps copying verification codes.</source>
        <translation>Abra o Mirelo a partir dos seus aplicativos para ver os códigos recentes. Este ambiente não exibe ícones na bandeja; o Mirelo continua copiando os códigos de verificação.</translation>
    </message>
    <message>
        <source>Verification code copied</source>
        <translation>Código de verificação copiado</translation>
    </message>
    <message>
        <source>Paste it where you need it.</source>
        <translation>Cole onde precisar.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Notificação</translation>
    </message>
    <message>
        <source>Allow Mirelo to read notification banners?</source>
        <translation>Permitir que o Mirelo leia os banners de notificação?</translation>
    </message>
    <message>
        <source>Mirelo requires Accessibility permission to read notification banners and copy verification codes to your clipboard.</source>
        <translation>O Mirelo precisa da permissão de acessibilidade para ler os banners de notificação e copiar os códigos de verificação para a área de transferência.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Abrir as configurações do sistema</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Agora não</translation>
    </message>
    <message>
        <source>Launch Mirelo on restart?</source>
        <translation>Iniciar o Mirelo ao reiniciar?</translation>
    </message>
    <message>
        <source>Verification codes can arrive at any time, so Mirelo is most useful when it&apos;s already running. You can change this anytime from the menu.</source>
        <translation>Os códigos de verificação podem chegar a qualquer momento, por isso o Mirelo é mais útil quando já está em execução. Você pode mudar isso a qualquer momento no menu.</translation>
    </message>
    <message>
        <source>Launch on restart</source>
        <translation>Iniciar ao reiniciar</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Monitorando</translation>
    </message>
    <message>
        <source>Accessibility permission required</source>
        <translation>Permissão de acessibilidade necessária</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Parado</translation>
    </message>
    <message>
        <source>Couldn&apos;t enable Launch at Login</source>
        <translation>Não foi possível ativar “Iniciar ao entrar”</translation>
    </message>
    <message>
        <source>Couldn&apos;t disable Launch at Login</source>
        <translation>Não foi possível desativar “Iniciar ao entrar”</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>Iniciando…</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Mirelo Preferences</source>
        <translation>Preferências do Mirelo</translation>
    </message>
    <message>
        <source>Recognise more codes (other languages, codes with letters)</source>
        <translation>Reconhecer mais códigos (outros idiomas, códigos com letras)</translation>
    </message>
    <message>
        <source>Ignore codes from these applications</source>
        <translation>Ignorar códigos destes aplicativos</translation>
    </message>
    <message>
        <source>Applications whose notifications Mirelo has seen since it started appear here.</source>
        <translation>Os aplicativos cujas notificações o Mirelo viu desde que foi iniciado aparecem aqui.</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Nome do aplicativo</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>This desktop&apos;s notifications do not say which application sent them, so no application can be ignored here.</source>
        <translation>As notificações deste ambiente não informam qual aplicativo as enviou, por isso nenhum aplicativo pode ser ignorado aqui.</translation>
    </message>
    <message>
        <source>Clear the clipboard after a code is copied</source>
        <translation>Limpar a área de transferência depois que um código for copiado</translation>
    </message>
    <message>
        <source>Clear after:</source>
        <translation>Limpar após:</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n segundo</numerusform>
            <numerusform>%n segundos</numerusform>
        </translation>
    </message>
    <message>
        <source>Only if the clipboard still holds the code. Clipboard managers keep no copy of codes, so a cleared code is gone for good.</source>
        <translation>Somente se a área de transferência ainda contiver o código. Os gerenciadores de área de transferência não guardam cópia dos códigos, então um código apagado se perde de vez.</translation>
    </message>
    <message>
        <source>Show a notification when a code is copied</source>
        <translation>Mostrar uma notificação quando um código for copiado</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Iniciar ao entrar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Preferences…</source>
        <translation>Preferências…</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Sair do Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::DragPanelContent</name>
    <message>
        <source>Drag Mirelo to the list above to allow Accessibility</source>
        <translation>Arraste o Mirelo à lista acima para permitir o acesso</translation>
    </message>
</context>
<context>
    <name>mirelo::DraggableRowView</name>
    <message>
        <source>Mirelo</source>
        <translation>Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::MireloApp</name>
    <message>
        <source>Mirelo</source>
        <translation>Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::MireloMenu</name>
    <message>
        <source>Mirelo</source>
        <translation>Mirelo</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Monitoramento</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Iniciar ao entrar</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Sair do Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::MonitoringPanel</name>
    <message>
        <source>No OTP codes detected yet</source>
        <translation>Nenhum código detectado ainda</translation>
    </message>
    <message>
        <source>Recent Codes</source>
        <translation>Códigos recentes</translation>
    </message>
</context>
<context>
    <name>mirelo::OTPRow</name>
    <message>
        <source>Copy %1</source>
        <translation>Copiar %1</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%Lns ago</source>
        <comment>how long ago a code came, in seconds (abbreviated)</comment>
        <translation>
            <numerusform>há %Ln s</numerusform>
            <numerusform>há %Ln s</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnm ago</source>
        <comment>how long ago a code came, in minutes (abbreviated)</comment>
        <translation>
            <numerusform>há %Ln min</numerusform>
            <numerusform>há %Ln min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh ago</source>
        <comment>how long ago a code came, in hours (abbreviated)</comment>
        <translation>
            <numerusform>há %Ln h</numerusform>
            <numerusform>há %Ln h</numerusform>
        </translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>De %1</translation>
    </message>
</context>
<context>
    <name>mirelo::PermissionPanel</name>
    <message>
        <source>Accessibility permission required</source>
        <translation>Permissão de acessibilidade necessária</translation>
    </message>
    <message>
        <source>Mirelo needs Accessibility access to read notification banners and detect OTP codes.</source>
        <translation>O Mirelo precisa de acesso de acessibilidade para ler os banners de notificação e detectar códigos de uso único.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Abrir as configurações do sistema</translation>
    </message>
</context>
<context>
    <name>mirelo::Popover</name>
    <message>
        <source>Mirelo</source>
        <translation>Mirelo</translation>
    </message>
</context>
</TS>
