<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs" sourcelanguage="sk">
<context>
    <name>ErrorBox</name>
    <message>
        <source>Nastala neočakávaná chyba.</source>
        <translation>Došlo k neočekávané chybě.</translation>
    </message>
    <message>
        <source>Chyba</source>
        <translation>Chyba</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Kalvor nepozná jazyk „%1“ (--language). Pozná tieto: %2.</source>
        <translation>Kalvor nezná jazyk „%1“ (--language). Zná tyto: %2.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Viskozita</source>
        <extracomment>The window&apos;s heading, in a large monospaced face: at most 13 letters.</extracomment>
        <translation>Viskozita</translation>
    </message>
    <message>
        <source>Trubica s kvapalinou</source>
        <translation>Trubice s kapalinou</translation>
    </message>
    <message>
        <source>Guľôčka</source>
        <translation>Kulička</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <extracomment>A button 75 pixels wide: it starts the ball&apos;s fall.</extracomment>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Start/Stop</source>
        <extracomment>A button 73 pixels wide: the stopwatch&apos;s one button, which starts it and stops it.</extracomment>
        <translation>Start/Stop</translation>
    </message>
    <message>
        <source>Zoznam skutočných priemerov</source>
        <translation>Seznam skutečných průměrů</translation>
    </message>
    <message>
        <source>Stopky</source>
        <translation>Stopky</translation>
    </message>
    <message>
        <source>sekundy</source>
        <extracomment>The stopwatch&apos;s unit as a screen reader says it, after a reading with two decimals: 2.44 sekundy.</extracomment>
        <translation>sekundy</translation>
    </message>
    <message>
        <source>&amp;Nastavenia</source>
        <extracomment>A button 75 pixels wide: it opens the settings dialog. The refusal messages quote it.</extracomment>
        <translation>&amp;Nastavení</translation>
    </message>
    <message>
        <source>Lab. fyziky</source>
        <extracomment>The physics laboratory, shortened to fit a column 110 pixels wide.</extracomment>
        <translation>Lab. fyziky</translation>
    </message>
    <message>
        <source>Jazyk (Language)</source>
        <extracomment>The box that picks the program&apos;s language. Keep &quot;Language&quot; in brackets: a student who reads neither language finds the box by it.</extracomment>
        <translation>Jazyk (Language)</translation>
    </message>
    <message>
        <source>Stopky: %1</source>
        <extracomment>Said by a screen reader when the stopwatch stops: %1 is the reading and its unit&apos;s word, &quot;2.44 sekundy&quot;.</extracomment>
        <translation>Stopky: %1</translation>
    </message>
    <message>
        <source>Pole „%1“ v nastaveniach (tlačidlo „%2“) musí obsahovať číslo zapísané s desatinnou bodkou, napríklad 3.5.</source>
        <extracomment>%1 is the field&apos;s label in the settings dialog, %2 the caption of the button that opens the dialog. The number is typed with a point in every language.</extracomment>
        <translation>Pole „%1“ v nastavení (tlačítko „%2“) musí obsahovat číslo zapsané s desetinnou tečkou, například 3.5.</translation>
    </message>
    <message>
        <source>Pole „%1“ v nastaveniach (tlačidlo „%2“) musí obsahovať priemer guľôčky aspoň %3 mm, menší ako priemer trubice (%4 mm).</source>
        <extracomment>%1 is the field&apos;s label, %2 the settings button&apos;s caption; %3 and %4 are diameters in millimetres, written with a point.</extracomment>
        <translation>Pole „%1“ v nastavení (tlačítko „%2“) musí obsahovat průměr kuličky alespoň %3 mm, menší než průměr trubice (%4 mm).</translation>
    </message>
    <message>
        <source>Pole „%1“ v nastaveniach (tlačidlo „%2“) musí obsahovať celé číslo väčšie ako 0.</source>
        <extracomment>%1 is the field&apos;s label, %2 the settings button&apos;s caption.</extracomment>
        <translation>Pole „%1“ v nastavení (tlačítko „%2“) musí obsahovat celé číslo větší než 0.</translation>
    </message>
    <message>
        <source>Pole „%1“ v nastaveniach (tlačidlo „%2“) musí obsahovať celé číslo od %3 do %4.</source>
        <extracomment>%1 is the field&apos;s label, %2 the settings button&apos;s caption; %3 to %4 is the range of the liquid&apos;s number.</extracomment>
        <translation>Pole „%1“ v nastavení (tlačítko „%2“) musí obsahovat celé číslo od %3 do %4.</translation>
    </message>
    <message>
        <source>Jazyk %1 sa nepodarilo načítať. Program zostáva v doterajšom jazyku; skúste ho zvoliť znova, keď bude stránka pripojená.</source>
        <extracomment>%1 is the language&apos;s name in itself (&quot;Magyar&quot;). Said in a browser when the page could not fetch the language&apos;s file (the school&apos;s network is down, say); the program stays in the language it shows.</extracomment>
        <translation>Jazyk %1 se nepodařilo načíst. Program zůstává v dosavadním jazyce; zkuste ho zvolit znovu, až bude stránka připojená.</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Zvuk pri ryskách</source>
        <extracomment>A switch for screen readers&apos; users, after the program&apos;s windows: a click is heard as the ball passes each mark on the tube.</extracomment>
        <translation>Zvuk u rysek</translation>
    </message>
    <message>
        <source>Licencie a zdrojový kód</source>
        <extracomment>The link at the page&apos;s foot, and the heading of the dialog it opens.</extracomment>
        <translation>Licence a zdrojový kód</translation>
    </message>
    <message>
        <source>Zväčšiť na výšku stránky</source>
        <extracomment>A switch at the page&apos;s foot, on by default: the program&apos;s window is enlarged until it fills the page&apos;s height (for a projector); off, it keeps its natural size.</extracomment>
        <translation>Zvětšit na výšku stránky</translation>
    </message>
    <message>
        <source>meranie viskozity kvapaliny metódou padajúcej guľôčky</source>
        <extracomment>Shown while the program loads, after the program&apos;s name in bold: &quot;Kalvor – ...&quot;. The guide&apos;s title names the method the same way.</extracomment>
        <translation>měření viskozity kapaliny metodou padající kuličky</translation>
    </message>
    <message>
        <source>Kalvor je slobodný program pod licenciou MIT. Stránka obsahuje knižnicu Qt a ďalšie súčasti od iných autorov; jej modul pre WebAssembly je pod licenciou GPL-3.0, preto je pod ňou stránka ako celok. Nižšie sú licencie všetkých súčastí a zdrojový kód Kalvora, z ktorého sa stránka dá zostaviť znova.</source>
        <extracomment>The licences dialog. Qt&apos;s WebAssembly module is under the GPL-3.0, so the whole page is.</extracomment>
        <translation>Kalvor je svobodný program pod licencí MIT. Stránka obsahuje knihovnu Qt a další součásti od jiných autorů; její modul pro WebAssembly je pod licencí GPL-3.0, a proto je pod ní i stránka jako celek. Níže jsou licence všech součástí a zdrojový kód Kalvoru, ze kterého lze stránku znovu sestavit.</translation>
    </message>
    <message>
        <source>Stiahnuť zdrojový kód (%1)</source>
        <extracomment>A link in the licences dialog: %1 is the archive&apos;s file name, kalvor-1.0.0-source.tar.gz.</extracomment>
        <translation>Stáhnout zdrojový kód (%1)</translation>
    </message>
    <message>
        <source>Licencie</source>
        <extracomment>What a screen reader calls the box of the licences&apos; text.</extracomment>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Zavrieť</source>
        <extracomment>The button that closes the licences dialog.</extracomment>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Program sa načítava…</source>
        <translation>Program se načítá…</translation>
    </message>
    <message>
        <source>Kalvor sa v tomto prehliadači nedá spustiť.</source>
        <extracomment>Said where the program cannot start; the reason, when known, follows as a sentence of its own.</extracomment>
        <translation>Kalvor v tomto prohlížeči nelze spustit.</translation>
    </message>
    <message>
        <source>Prehliadač nepodporuje WebAssembly.</source>
        <translation>Prohlížeč nepodporuje WebAssembly.</translation>
    </message>
    <message>
        <source>Prehliadač nepodporuje WebGL.</source>
        <translation>Prohlížeč nepodporuje WebGL.</translation>
    </message>
    <message>
        <source>Program sa skončil. Znova ho spustíte obnovením stránky.</source>
        <extracomment>The program stopped (it failed while it ran): a reload starts it anew.</extracomment>
        <translation>Program skončil. Znovu ho spustíte obnovením stránky.</translation>
    </message>
    <message>
        <source>Licencie sa načítavajú…</source>
        <translation>Licence se načítají…</translation>
    </message>
    <message>
        <source>Licencie sa nepodarilo načítať; sú v súbore %1.</source>
        <extracomment>%1 is the notices&apos; file beside the page, licencie.txt.</extracomment>
        <translation>Licence se nepodařilo načíst; najdete je v souboru %1.</translation>
    </message>
    <message>
        <source>Kalvor potrebuje zapnutý JavaScript.</source>
        <extracomment>Shown instead of the program where the browser runs no JavaScript, in every language at once, each line marked with its language.</extracomment>
        <translation>Kalvor potřebuje zapnutý JavaScript.</translation>
    </message>
    <message>
        <source>Kalvor – meranie viskozity kvapaliny</source>
        <extracomment>The name of the page installed as an app (the web app manifest), where there is room for more than &quot;Kalvor&quot;.</extracomment>
        <translation>Kalvor – měření viskozity kapaliny</translation>
    </message>
    <message>
        <source>Meranie viskozity kvapaliny metódou padajúcej guľôčky</source>
        <extracomment>The installed app&apos;s description (the web app manifest).</extracomment>
        <translation>Měření viskozity kapaliny metodou padající kuličky</translation>
    </message>
</context>
<context>
    <name>ScreenReaderRoles</name>
    <message>
        <source>tlačidlo</source>
        <translation>tlačítko</translation>
    </message>
    <message>
        <source>zoznam</source>
        <translation>seznam</translation>
    </message>
    <message>
        <source>textové pole</source>
        <translation>textové pole</translation>
    </message>
    <message>
        <source>číselné pole</source>
        <translation>číselné pole</translation>
    </message>
    <message>
        <source>dialógové okno</source>
        <translation>dialogové okno</translation>
    </message>
    <message>
        <source>okno</source>
        <translation>okno</translation>
    </message>
    <message>
        <source>rozbaľovací zoznam</source>
        <translation>rozbalovací seznam</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Zadaj pociatocne hodnoty</source>
        <extracomment>The settings dialog&apos;s title: &quot;Enter the starting values&quot;. The Slovak is written without its accents, as the program always had it.</extracomment>
        <translatorcomment>Formal address (vykání), as in every other text of the program and in the guide.</translatorcomment>
        <translation>Zadejte počáteční hodnoty</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Priemer [mm]: </source>
        <extracomment>The ball&apos;s nominal diameter in millimetres. Every label of the dialog ends with a colon and a space; the field&apos;s accessible name is the same text without them.</extracomment>
        <translation>Průměr [mm]: </translation>
    </message>
    <message>
        <source>Dráha [cm]: </source>
        <extracomment>The distance between the two marks on the tube, in centimetres.</extracomment>
        <translation>Dráha [cm]: </translation>
    </message>
    <message>
        <source>Priemer trubice [cm]: </source>
        <translation>Průměr trubice [cm]: </translation>
    </message>
    <message>
        <source>Hustota telesa [kg/m3]: </source>
        <extracomment>The density of the ball (the falling body).</extracomment>
        <translation>Hustota tělesa [kg/m3]: </translation>
    </message>
    <message>
        <source>Hustota kvapaliny [kg/m3]: </source>
        <translation>Hustota kapaliny [kg/m3]: </translation>
    </message>
    <message>
        <source>Možnosti dyn. viskozity: </source>
        <extracomment>The number of the liquid (1 to 18), whose dynamic viscosity the student measures. The label ends before the box at its right; a longer text grows to its left.</extracomment>
        <translation>Možnosti dyn. viskozity: </translation>
    </message>
</context>
<context>
    <name>SpinBox</name>
    <message>
        <source>Zvýšiť</source>
        <translation>Zvýšit</translation>
    </message>
    <message>
        <source>Znížiť</source>
        <translation>Snížit</translation>
    </message>
</context>
</TS>
