<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Mirelo</name>
    <message>
        <source>Mirelo runs without a tray icon</source>
        <translation>Mirelo se ejecuta sin icono en la bandeja</translation>
    </message>
    <message>
        <source>Open Mirelo from your applications to see the recent codes. This desktop shows no tray icons; Mirelo keeps copying verification codes.</source>
        <translation>Abra Mirelo desde sus aplicaciones para ver los códigos recientes. Este escritorio no muestra iconos en la bandeja; Mirelo sigue copiando los códigos de verificación.</translation>
    </message>
    <message>
        <source>Verification code copied</source>
        <translation>Código de verificación copiado</translation>
    </message>
    <message>
        <source>Paste it where you need it.</source>
        <translation>Péguelo donde lo necesite.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Notificación</translation>
    </message>
    <message>
        <source>Allow Mirelo to read notification banners?</source>
        <translation>¿Permitir que Mirelo lea los avisos de notificación?</translation>
    </message>
    <message>
        <source>Mirelo requires Accessibility permission to read notification banners and copy verification codes to your clipboard.</source>
        <translation>Mirelo necesita el permiso de accesibilidad para leer los avisos de notificación y copiar los códigos de verificación en el portapapeles.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Abrir la configuración del sistema</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>Launch Mirelo on restart?</source>
        <translation>¿Iniciar Mirelo al reiniciar?</translation>
    </message>
    <message>
        <source>Verification codes can arrive at any time, so Mirelo is most useful when it&apos;s already running. You can change this anytime from the menu.</source>
        <translation>Los códigos de verificación pueden llegar en cualquier momento, así que Mirelo es más útil cuando ya está en ejecución. Puede cambiarlo cuando quiera desde el menú.</translation>
    </message>
    <message>
        <source>Launch on restart</source>
        <translation>Iniciar al reiniciar</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>Supervisando</translation>
    </message>
    <message>
        <source>Accessibility permission required</source>
        <translation>Se necesita permiso de accesibilidad</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Couldn&apos;t enable Launch at Login</source>
        <translation>No se pudo activar «Iniciar al iniciar sesión»</translation>
    </message>
    <message>
        <source>Couldn&apos;t disable Launch at Login</source>
        <translation>No se pudo desactivar «Iniciar al iniciar sesión»</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Preferencias de Mirelo</translation>
    </message>
    <message>
        <source>Recognise more codes (other languages, codes with letters)</source>
        <translation>Reconocer más códigos (otros idiomas, códigos con letras)</translation>
    </message>
    <message>
        <source>Ignore codes from these applications</source>
        <translation>Ignorar los códigos de estas aplicaciones</translation>
    </message>
    <message>
        <source>Applications whose notifications Mirelo has seen since it started appear here.</source>
        <translation>Aquí aparecen las aplicaciones cuyas notificaciones ha visto Mirelo desde que se inició.</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Nombre de la aplicación</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>This desktop&apos;s notifications do not say which application sent them, so no application can be ignored here.</source>
        <translation>Las notificaciones de este escritorio no indican qué aplicación las envió, así que aquí no se puede ignorar ninguna aplicación.</translation>
    </message>
    <message>
        <source>Clear the clipboard after a code is copied</source>
        <translation>Vaciar el portapapeles después de copiar un código</translation>
    </message>
    <message>
        <source>Clear after:</source>
        <translation>Vaciar tras:</translation>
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
        <translation>Solo si el portapapeles aún contiene el código. Los gestores del portapapeles no guardan copia de los códigos, así que un código borrado desaparece definitivamente.</translation>
    </message>
    <message>
        <source>Show a notification when a code is copied</source>
        <translation>Mostrar una notificación al copiar un código</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Iniciar al iniciar sesión</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Preferences…</source>
        <translation>Preferencias…</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Salir de Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::DragPanelContent</name>
    <message>
        <source>Drag Mirelo to the list above to allow Accessibility</source>
        <translation>Arrastre Mirelo a la lista superior para permitir el acceso</translation>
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
        <translation>Supervisión</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Iniciar al iniciar sesión</translation>
    </message>
    <message>
        <source>Quit Mirelo</source>
        <translation>Salir de Mirelo</translation>
    </message>
</context>
<context>
    <name>mirelo::MonitoringPanel</name>
    <message>
        <source>No OTP codes detected yet</source>
        <translation>Aún no se ha detectado ningún código</translation>
    </message>
    <message>
        <source>Recent Codes</source>
        <translation>Códigos recientes</translation>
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
            <numerusform>hace %Ln s</numerusform>
            <numerusform>hace %Ln s</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnm ago</source>
        <comment>how long ago a code came, in minutes (abbreviated)</comment>
        <translation>
            <numerusform>hace %Ln min</numerusform>
            <numerusform>hace %Ln min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh ago</source>
        <comment>how long ago a code came, in hours (abbreviated)</comment>
        <translation>
            <numerusform>hace %Ln h</numerusform>
            <numerusform>hace %Ln h</numerusform>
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
        <translation>Se necesita permiso de accesibilidad</translation>
    </message>
    <message>
        <source>Mirelo needs Accessibility access to read notification banners and detect OTP codes.</source>
        <translation>Mirelo necesita acceso de accesibilidad para leer los avisos de notificación y detectar códigos de un solo uso.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Abrir la configuración del sistema</translation>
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
