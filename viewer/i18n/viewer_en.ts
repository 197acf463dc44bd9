<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>DocumentNotes</name>
    <message>
        <source>Документ не удаётся прочитать</source>
        <translation>The document cannot be read</translation>
    </message>
    <message>
        <source>Формат документа не поддерживается</source>
        <translation>The document format is not supported</translation>
    </message>
    <message>
        <source>Документ слишком сложен для показа</source>
        <translation>The document is too complex to show</translation>
    </message>
    <message>
        <source>Рисунок документа нельзя показать</source>
        <translation>A picture of the document cannot be shown</translation>
    </message>
    <message>
        <source>Документ Word 97–2003 не удалось преобразовать</source>
        <translation>The Word 97–2003 document could not be converted</translation>
    </message>
    <message>
        <source>Документ не найден</source>
        <translation>Document not found</translation>
    </message>
    <message>
        <source>Нет файла «%1». Положите документ в папку, из которой запущена программа.</source>
        <translation>There is no file “%1”. Put the document in the folder the program is started from.</translation>
    </message>
    <message>
        <source>Файл «%1» есть, но прочитать его не удалось (нет прав на чтение или файл повреждён).</source>
        <translation>The file “%1” exists but could not be read (no read permission, or the file is damaged).</translation>
    </message>
    <message>
        <source>«%1» — не обычный файл (папка, устройство или канал). Документ должен быть обычным файлом в папке программы.</source>
        <translation>“%1” is not a regular file (a folder, device or pipe). The document must be a regular file in the program’s folder.</translation>
    </message>
    <message>
        <source>Файл «%1» — ссылка на файл вне папки с документами. Документы читаются только из папки программы; положите в неё сам файл.</source>
        <translation>The file “%1” is a link to a file outside the documents’ folder. Documents are read only from the program’s folder; put the file itself there.</translation>
    </message>
    <message>
        <source>Документ слишком велик</source>
        <translation>The document is too large</translation>
    </message>
    <message>
        <source>Файл «%1» занимает %2, а показываются документы не больше %3. Разделите документ на части или уберите из него лишнее.</source>
        <translation>The file “%1” takes %2, but documents of at most %3 are shown. Split the document into parts or remove what it does not need.</translation>
    </message>
    <message>
        <source>Документ пуст</source>
        <translation>The document is empty</translation>
    </message>
    <message>
        <source>Файл «%1» не содержит текста.</source>
        <translation>The file “%1” contains no text.</translation>
    </message>
    <message>
        <source>Файл «%1» сохранён в формате Word 2007 и новее (DOCX) или в другом архиве (например, ODT). Сохраните его как веб-страницу (HTML) или как документ Word 97–2003 под тем же именем.</source>
        <translation>The file “%1” is saved in the Word 2007 or later format (DOCX) or another archive (ODT, for example). Save it as a web page (HTML) or as a Word 97–2003 document under the same name.</translation>
    </message>
    <message>
        <source>Файл «%1» сохранён в формате RTF. Сохраните его как веб-страницу (HTML) или как документ Word 97–2003 под тем же именем.</source>
        <translation>The file “%1” is saved in the RTF format. Save it as a web page (HTML) or as a Word 97–2003 document under the same name.</translation>
    </message>
    <message>
        <source>Файл «%1» — документ PDF.</source>
        <translation>The file “%1” is a PDF document.</translation>
    </message>
    <message>
        <source>Файл «%1» содержит двоичные данные: это не текст, не веб-страница и не документ Word 97–2003.</source>
        <translation>The file “%1” contains binary data: it is not text, a web page or a Word 97–2003 document.</translation>
    </message>
    <message>
        <source>элементы разметки вложены друг в друга глубже %2 уровней</source>
        <translation>markup elements are nested more than %2 levels deep</translation>
    </message>
    <message>
        <source>таблицы, списки, цитаты и блоки вложены друг в друга глубже %2 уровней</source>
        <translation>tables, lists, quotations and blocks are nested more than %2 levels deep</translation>
    </message>
    <message>
        <source>таблицы вложены друг в друга глубже %2 уровней</source>
        <translation>tables are nested more than %2 levels deep</translation>
    </message>
    <message>
        <source>таблица со вложенными в неё таблицами больше допустимого (%2 единиц, где каждый уровень вложенности удваивает вес ячейки)</source>
        <translation>a table with the tables nested in it is larger than allowed (%2 units, where each level of nesting doubles the weight of a cell)</translation>
    </message>
    <message>
        <source>один абзац длиннее %2</source>
        <translation>a paragraph is longer than %2</translation>
    </message>
    <message>
        <source>ссылок на рисунки больше %2</source>
        <translation>there are more than %2 references to pictures</translation>
    </message>
    <message>
        <source>закладок (якорей ссылок) больше %2</source>
        <translation>there are more than %2 bookmarks (link anchors)</translation>
    </message>
    <message>
        <source>ссылок больше %2</source>
        <translation>there are more than %2 links</translation>
    </message>
    <message>
        <source>разных оформлений текста (стилей, классов, цветов и шрифтов) больше %2</source>
        <translation>there are more than %2 different text formats (styles, classes, colours and fonts)</translation>
    </message>
    <message>
        <source>абзацев, заголовков, пунктов списков, строк и ячеек таблиц и разрывов строк вместе больше %2</source>
        <translation>paragraphs, headings, list items, table rows and cells and line breaks together number more than %2</translation>
    </message>
    <message>
        <source>путь к нему абсолютный.</source>
        <translation>its path is absolute.</translation>
    </message>
    <message>
        <source>путь к нему выходит из папки («..»).</source>
        <translation>its path leads out of the folder (“..”).</translation>
    </message>
    <message>
        <source>путь к нему указывает на другой компьютер.</source>
        <translation>its path points to another computer.</translation>
    </message>
    <message>
        <source>это адрес, а не путь к файлу.</source>
        <translation>it is an address, not a path to a file.</translation>
    </message>
    <message>
        <source>путь к нему записан неверно.</source>
        <translation>its path is malformed.</translation>
    </message>
    <message>
        <source>это не обычный файл (устройство, канал или папка).</source>
        <translation>it is not a regular file (a device, pipe or folder).</translation>
    </message>
    <message>
        <source>это ссылка на файл вне папки документа.</source>
        <translation>it is a link to a file outside the document’s folder.</translation>
    </message>
    <message>
        <source>файл занимает %3, а рисунок может занимать не больше %4.</source>
        <translation>the file takes %3, but a picture may take at most %4.</translation>
    </message>
    <message>
        <source>файл занимает %3, а таблица стилей может занимать не больше %4.</source>
        <translation>the file takes %3, but a style sheet may take at most %4.</translation>
    </message>
    <message>
        <source>рисунки документа вместе занимают больше %3.</source>
        <translation>the document’s pictures together take more than %3.</translation>
    </message>
    <message>
        <source>рисунки и таблицы стилей документа вместе занимают больше %3.</source>
        <translation>the document’s pictures and style sheets together take more than %3.</translation>
    </message>
    <message>
        <source>в нём %3 × %4 точек, а рисунок может иметь не больше %5 млн точек.</source>
        <translation>it has %3 × %4 pixels, but a picture may have at most %5 million pixels.</translation>
    </message>
    <message>
        <source>все рисунки документа вместе имели бы больше %3 млн точек.</source>
        <translation>all the document’s pictures together would have more than %3 million pixels.</translation>
    </message>
    <message>
        <source>Документ открывается…</source>
        <translation>Opening the document…</translation>
    </message>
    <message>
        <source>Файл «%1» в формате Word 97–2003 преобразуется для показа.</source>
        <translation>The Word 97–2003 file “%1” is being converted for display.</translation>
    </message>
    <message>
        <source>Документ Word 97–2003 нельзя показать</source>
        <translation>The Word 97–2003 document cannot be shown</translation>
    </message>
    <message>
        <source>Файл «%1» сохранён в формате Word 97–2003, а программа преобразования %2 (пакет wv) не найдена. Установите её или сохраните документ как веб-страницу (HTML) под тем же именем.</source>
        <translation>The file “%1” is saved in the Word 97–2003 format, and the converter %2 (package wv) is not found. Install it, or save the document as a web page (HTML) under the same name.</translation>
    </message>
    <message>
        <source>Файл «%1» сохранён в формате Word 97–2003; чтобы его показать, программа преобразует его во временной папке «%2», но записать в неё не удалось (нет прав на запись или нет места на диске). Укажите доступную для записи папку в переменной окружения TMPDIR или сохраните документ как веб-страницу (HTML) под тем же именем.</source>
        <translation>The file “%1” is saved in the Word 97–2003 format; to show it, the program converts it in the temporary folder “%2”, but could not write there (no write permission, or the disk is full). Name a writable folder in the environment variable TMPDIR, or save the document as a web page (HTML) under the same name.</translation>
    </message>
    <message>
        <source>Программа %2 не смогла преобразовать файл «%1».</source>
        <translation>The program %2 could not convert the file “%1”.</translation>
    </message>
    <message>
        <source>Документ Word 97–2003 пуст после преобразования</source>
        <translation>The Word 97–2003 document is empty after conversion</translation>
    </message>
    <message>
        <source>Программа %2 преобразовала файл «%1», но текста в нём не нашлось: файл, вероятно, обрезан или повреждён.</source>
        <translation>The program %2 converted the file “%1”, but found no text in it: the file is probably truncated or damaged.</translation>
    </message>
    <message>
        <source>Программа %2 не успела преобразовать файл «%1» за %3 с и была остановлена.</source>
        <translation>The program %2 did not convert the file “%1” within %3 s and was stopped.</translation>
    </message>
    <message>
        <source> Сохраните документ как веб-страницу (HTML) под тем же именем.</source>
        <translation> Save the document as a web page (HTML) under the same name.</translation>
    </message>
    <message>
        <source>В файле «%1» %2. Упростите документ.</source>
        <translation>In the file “%1”, %2. Simplify the document.</translation>
    </message>
    <message>
        <source>Таблицу стилей документа нельзя использовать</source>
        <translation>A style sheet of the document cannot be used</translation>
    </message>
    <message>
        <source>Таблица стилей «%2» в файле «%1» не используется: </source>
        <translation>The style sheet “%2” in the file “%1” is not used: </translation>
    </message>
    <message>
        <source> Таблицы стилей и рисунки берутся только из обычных файлов в папке документа по относительному пути (без «..», без абсолютных путей и адресов).</source>
        <translation> Style sheets and pictures are taken only from regular files in the document’s folder, by a relative path (no “..”, no absolute paths or addresses).</translation>
    </message>
    <message>
        <source>Рисунок «%2» в файле «%1» не показывается: </source>
        <translation>The picture “%2” in the file “%1” is not shown: </translation>
    </message>
    <message>
        <source> Рисунки берутся только из обычных файлов в папке документа по относительному пути (без «..», без абсолютных путей и адресов).</source>
        <translation> Pictures are taken only from regular files in the document’s folder, by a relative path (no “..”, no absolute paths or addresses).</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source> и ещё %1</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>&lt;b&gt;Часть документа не показана.&lt;/b&gt; В файле «%1» есть рисунки или формулы, которые программа показать не может (формат WMF или EMF, повреждённый файл или рисунок, который не удалось извлечь из документа): %2.</source>
        <translation>&lt;b&gt;Part of the document is not shown.&lt;/b&gt; The file “%1” has pictures or formulas the program cannot show (WMF or EMF format, a damaged file, or a picture that could not be extracted from the document): %2.</translation>
    </message>
    <message>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 КБ</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 байт</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Файл «%1» — ссылка, которая ведёт по кругу сама на себя. Положите в папку программы сам документ.</source>
        <translation>The file “%1” is a link that leads round in a circle back to itself. Put the document itself in the program’s folder.</translation>
    </message>
    <message>
        <source>в одном абзаце больше %2 рисунков</source>
        <translation>a paragraph has more than %2 pictures</translation>
    </message>
    <message>
        <source>рисунков больше %2</source>
        <translation>there are more than %2 pictures</translation>
    </message>
    <message>
        <source>правил оформления (CSS) в документе и его таблицах стилей больше %2</source>
        <translation>there are more than %2 style rules (CSS) in the document and its style sheets</translation>
    </message>
    <message>
        <source>правил оформления (CSS), умноженных на число элементов разметки, к которым они применяются, больше %2</source>
        <translation>the style rules (CSS) times the markup elements they apply to come to more than %2</translation>
    </message>
    <message>
        <source>на одном знаке больше %2 диакритических знаков (ударений и т. п.)</source>
        <translation>a character carries more than %2 combining marks (accents and the like)</translation>
    </message>
    <message>
        <source>есть текст длиннее %2 знаков без единого пробела</source>
        <translation>there is a run of text longer than %2 characters without a single space</translation>
    </message>
</context>
</TS>
