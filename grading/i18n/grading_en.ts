<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Grading</name>
    <message>
        <source>печать нарушена</source>
        <translation>seal broken</translation>
    </message>
    <message>
        <source>запись противоречит себе</source>
        <translation>record inconsistent with itself</translation>
    </message>
    <message>
        <source>не тот вариант</source>
        <translation>wrong variant</translation>
    </message>
    <message>
        <source>один сеанс под разными именами</source>
        <translation>one session under several names</translation>
    </message>
    <message>
        <source>совпадает с работой другого студента</source>
        <translation>identical to another student&apos;s work</translation>
    </message>
    <message>
        <source>обязательный шаг не выполнен</source>
        <translation>required step not done</translation>
    </message>
    <message>
        <source>свёртка не совпадает с определением</source>
        <translation>convolution does not match its definition</translation>
    </message>
    <message>
        <source>Тест</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Строка матриц</source>
        <translation>Matrix row</translation>
    </message>
    <message>
        <source>Элемент спектра</source>
        <translation>Spectrum element</translation>
    </message>
    <message>
        <source>Обратный N</source>
        <translation>Inverse of N</translation>
    </message>
    <message>
        <source>Автосвёртка</source>
        <translation>Self-convolution</translation>
    </message>
    <message>
        <source>Свёртка двух</source>
        <translation>Two sequences</translation>
    </message>
    <message>
        <source>Быстрое ТЧП</source>
        <translation>Fast NTT</translation>
    </message>
    <message>
        <source>запись изменена после печати</source>
        <translation>the record changed after sealing</translation>
    </message>
    <message>
        <source>отчёт без печати</source>
        <translation>report without a seal</translation>
    </message>
    <message>
        <source>вариант не указан</source>
        <translation>no variant given</translation>
    </message>
    <message>
        <source>варианта %1 нет в таблице</source>
        <translation>variant %1 is not in the table</translation>
    </message>
    <message>
        <source>вариант %1: N = %2, M = %3, в отчёте N = %4, M = %5</source>
        <translation>variant %1: N = %2, M = %3, the report has N = %4, M = %5</translation>
    </message>
    <message>
        <source>тот же сеанс, что у: %1</source>
        <translation>the same session as: %1</translation>
    </message>
    <message>
        <source>те же введённые последовательности, что у: %1</source>
        <translation>the same typed sequences as: %1</translation>
    </message>
    <message>
        <source>те же времена шагов, что у: %1</source>
        <translation>the same step times as: %1</translation>
    </message>
    <message>
        <source>Участник</source>
        <translation>Participant</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Оценка, %</source>
        <translation>Mark, %</translation>
    </message>
    <message>
        <source>Замечания</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>да (%1)</source>
        <translation>yes (%1)</translation>
    </message>
    <message>
        <source>нет (%1)</source>
        <translation>no (%1)</translation>
    </message>
    <message>
        <source>не читается: %1</source>
        <translation>unreadable: %1</translation>
    </message>
    <message>
        <source>нет записи</source>
        <translation>no record</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>после %1 нужно значение</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>нет --grade</source>
        <translation>no --grade</translation>
    </message>
    <message>
        <source>после --grade нужен хотя бы один отчёт, папка или архив</source>
        <translation>--grade needs at least one report, folder or zip</translation>
    </message>
    <message>
        <source>прочитано отчётов: %1 из %2</source>
        <translation>reports read: %1 of %2</translation>
    </message>
    <message>
        <source>Отчётов в папке: %1, оценён лучший.</source>
        <translation>Reports in the folder: %1; the best one was graded.</translation>
    </message>
    <message>
        <source>папка %1 не создаётся</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>%1 — не обычный файл (ссылка?); ничего не записано</source>
        <translation>%1 is not a regular file (a link?); nothing was written</translation>
    </message>
    <message>
        <source>%1 уже есть; --force заменит его. Ничего не записано</source>
        <translation>%1 exists; --force replaces it. Nothing was written</translation>
    </message>
    <message>
        <source>не обычный файл, не читается или больше %1 МиБ</source>
        <translation>not a regular file, unreadable or larger than %1 MiB</translation>
    </message>
    <message>
        <source>ведомость %1: %2; ничего не записано</source>
        <translation>worksheet %1: %2; nothing was written</translation>
    </message>
    <message>
        <source>%1: нет записи лабораторной (%2)</source>
        <translation>%1: no lab record (%2)</translation>
    </message>
    <message>
        <source>%1: не читается: %2</source>
        <translation>%1: unreadable: %2</translation>
    </message>
    <message>
        <source>нет отчёта: %1 (%2)</source>
        <translation>no report: %1 (%2)</translation>
    </message>
    <message>
        <source>оценка не выставлена: %1 (%2)</source>
        <translation>no grade given: %1 (%2)</translation>
    </message>
    <message>
        <source>участника %1 нет в ведомости</source>
        <translation>participant %1 is not in the worksheet</translation>
    </message>
    <message>
        <source>в ведомости нет столбца «Feedback comments»: отзывы не записаны</source>
        <translation>the worksheet has no &quot;Feedback comments&quot; column: no feedback was written</translation>
    </message>
    <message>
        <source>%1 не записан: %2</source>
        <translation>%1 was not written: %2</translation>
    </message>
    <message>
        <source>отчётов: %1, с замечаниями или без записи: %2; результаты в %3</source>
        <translation>reports: %1, flagged or without a record: %2; results in %3</translation>
    </message>
    <message>
        <source>кавычка не закрыта</source>
        <translation>a quote is not closed</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>нет столбцов «Identifier» и «Grade»</source>
        <translation>no &quot;Identifier&quot; and &quot;Grade&quot; columns</translation>
    </message>
    <message>
        <source>неизвестный ключ «%1»</source>
        <translation>unknown key &quot;%1&quot;</translation>
    </message>
    <message>
        <source>значение «%1» не число от 0 до 1000</source>
        <translation>value &quot;%1&quot; is not a number from 0 to 1000</translation>
    </message>
    <message>
        <source>Отчёт не удалось прочитать: %1. Оценка не выставлена.</source>
        <translation>The report could not be read: %1. No grade was given.</translation>
    </message>
    <message>
        <source>В PDF нет записи лабораторной работы этой программы: оценка не выставлена.</source>
        <translation>The PDF holds no lab record of this program: no grade was given.</translation>
    </message>
    <message>
        <source>Оценка: %1 из %2.</source>
        <translation>Mark: %1 of %2.</translation>
    </message>
    <message>
        <source>не PDF</source>
        <translation>not a PDF</translation>
    </message>
    <message>
        <source>%1: архив повреждён (%2); дальше не читается</source>
        <translation>%1: the zip is damaged (%2); not read further</translation>
    </message>
    <message>
        <source>%1: больше %2 записей в архиве; остальные не читаются</source>
        <translation>%1: more than %2 entries in the zip; the rest are not read</translation>
    </message>
    <message>
        <source>%1: имя выходит за пределы архива, запись пропущена</source>
        <translation>%1: the name leaves the zip; entry skipped</translation>
    </message>
    <message>
        <source>%1: не обычный файл (ссылка?), пропущен</source>
        <translation>%1: not a regular file (a link?); skipped</translation>
    </message>
    <message>
        <source>%1: запись зашифрована, пропущена</source>
        <translation>%1: the entry is encrypted; skipped</translation>
    </message>
    <message>
        <source>зашифрован в архиве</source>
        <translation>encrypted in the zip</translation>
    </message>
    <message>
        <source>%1: больше %2 МиБ, пропущен</source>
        <translation>%1: larger than %2 MiB; skipped</translation>
    </message>
    <message>
        <source>слишком большой</source>
        <translation>too large</translation>
    </message>
    <message>
        <source>не распаковывается (%1)</source>
        <translation>cannot be unpacked (%1)</translation>
    </message>
    <message>
        <source>распаковано больше %1 МиБ</source>
        <translation>more than %1 MiB unpacked</translation>
    </message>
    <message>
        <source>больше %1 МиБ после распаковки</source>
        <translation>larger than %1 MiB unpacked</translation>
    </message>
    <message>
        <source>распаковывается во много раз больше архива (zip-бомба?)</source>
        <translation>unpacks to many times the zip&apos;s size (a zip bomb?)</translation>
    </message>
    <message>
        <source>%1: %2, пропущен</source>
        <translation>%1: %2; skipped</translation>
    </message>
    <message>
        <source>%1: не открывается</source>
        <translation>%1: cannot be opened</translation>
    </message>
    <message>
        <source>%1: не обычный файл, пропущен</source>
        <translation>%1: not a regular file; skipped</translation>
    </message>
    <message>
        <source>%1: архив больше %2 МиБ, пропущен</source>
        <translation>%1: zip larger than %2 MiB; skipped</translation>
    </message>
    <message>
        <source>%1: не zip-архив</source>
        <translation>%1: not a zip</translation>
    </message>
    <message>
        <source>%1: не читается или больше %2 МиБ</source>
        <translation>%1: unreadable or larger than %2 MiB</translation>
    </message>
    <message>
        <source>не читается или слишком большой</source>
        <translation>unreadable or too large</translation>
    </message>
    <message>
        <source>%1: больше %2 файлов; остальные не читаются</source>
        <translation>%1: more than %2 files; the rest are not read</translation>
    </message>
    <message>
        <source>%1: ссылка в никуда, пропущена</source>
        <translation>%1: a dangling link; skipped</translation>
    </message>
    <message>
        <source>%1: нет такого файла или папки</source>
        <translation>%1: no such file or folder</translation>
    </message>
    <message>
        <source>Сводка по группе</source>
        <translation>Class summary</translation>
    </message>
    <message>
        <source>Сводка по группе: %1</source>
        <translation>Class summary: %1</translation>
    </message>
    <message>
        <source>Отчётов: %1, из них с записью: %2. Составлена: %3.</source>
        <translation>Reports: %1, with a record: %2. Made: %3.</translation>
    </message>
    <message>
        <source>Среднее число попыток по шагам</source>
        <translation>Mean attempts per step</translation>
    </message>
    <message>
        <source>Попытки</source>
        <translation>Attempts</translation>
    </message>
    <message>
        <source>Доля студентов, выполнивших шаг, %</source>
        <translation>Share of students who finished the step, %</translation>
    </message>
    <message>
        <source>Выполнили</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>Все обязательные шаги выполнены.</source>
        <translation>All required steps done.</translation>
    </message>
    <message>
        <source>строка %1: неизвестный ключ «%2»</source>
        <translation>line %1: unknown key &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: прочитано слишком много; остальное не читается</source>
        <translation>%1: too much read; the rest is not read</translation>
    </message>
    <message>
        <source>автосвёртка</source>
        <translation>self-convolution</translation>
    </message>
    <message>
        <source>свёртка двух последовательностей</source>
        <translation>two-sequence convolution</translation>
    </message>
    <message>
        <source>параметры a = %1, N = %2, M = %3 проверка не принимает</source>
        <translation>the check does not accept the parameters a = %1, N = %2, M = %3</translation>
    </message>
    <message>
        <source>обратный N: в записи %1, пересчёт даёт %2</source>
        <translation>inverse of N: the record has %1, recomputed %2</translation>
    </message>
    <message>
        <source>степени a не совпадают с пересчитанными</source>
        <translation>the powers of a differ from the recomputed ones</translation>
    </message>
    <message>
        <source>%1: N и M не те, что приняты</source>
        <translation>%1: N and M are not the accepted ones</translation>
    </message>
    <message>
        <source>%1: спектр не совпадает с пересчитанным</source>
        <translation>%1: the spectrum differs from the recomputed one</translation>
    </message>
    <message>
        <source>%1: произведение спектров не совпадает с пересчитанным</source>
        <translation>%1: the product of the spectra differs from the recomputed one</translation>
    </message>
    <message>
        <source>%1: свёртка не совпадает с пересчитанной</source>
        <translation>%1: the convolution differs from the recomputed one</translation>
    </message>
    <message>
        <source>%1: не пересчитывается</source>
        <translation>%1: cannot be recomputed</translation>
    </message>
    <message>
        <source>быстрое ТЧП: шаг %1 пройден, но строки нет</source>
        <translation>fast NTT: step %1 passed, but its row is missing</translation>
    </message>
    <message>
        <source>быстрое ТЧП: строка шага %1 без строки шага %2</source>
        <translation>fast NTT: a row for step %1 without one for step %2</translation>
    </message>
    <message>
        <source>быстрое ТЧП: строка шага %1 не верна</source>
        <translation>fast NTT: the row of step %1 is wrong</translation>
    </message>
    <message>
        <source>попыток до успеха больше, чем всех попыток (шаг %1)</source>
        <translation>more attempts until passed than attempts in all (step %1)</translation>
    </message>
    <message>
        <source>шаг параметров и принятые параметры не согласуются</source>
        <translation>the parameter step and the accepted parameters disagree</translation>
    </message>
    <message>
        <source>строка матриц пройдена без принятых параметров</source>
        <translation>the matrix row passed without accepted parameters</translation>
    </message>
    <message>
        <source>%1: свёртка и её попытки не согласуются</source>
        <translation>%1: the convolution and its attempts disagree</translation>
    </message>
    <message>
        <source>неудачных тестов больше, чем попыток</source>
        <translation>more failed tests than attempts</translation>
    </message>
    <message>
        <source>параметры не те, что у варианта %1 в самой записи</source>
        <translation>the parameters are not those of variant %1 in the record itself</translation>
    </message>
    <message>
        <source>имя в отчёте не то, что в записи</source>
        <translation>the name in the report is not the one in the record</translation>
    </message>
    <message>
        <source>повреждён или не PDF</source>
        <translation>damaged or not a PDF</translation>
    </message>
    <message>
        <source>зашифрован</source>
        <translation>encrypted</translation>
    </message>
    <message>
        <source>PDF без записи: сделан не этой программой или её прежней версией</source>
        <translation>a PDF without a record: made by another program or an older version of this one</translation>
    </message>
    <message>
        <source>запись повреждена (%1)</source>
        <translation>the record is damaged (%1)</translation>
    </message>
    <message>
        <source>Использование: OrvelProject --grade ПУТЬ... [--worksheet ВЕДОМОСТЬ.csv] [--out ПАПКА] [--force] [--class ФАЙЛ]</source>
        <translation>Usage: OrvelProject --grade PATH... [--worksheet WORKSHEET.csv] [--out DIR] [--force] [--class FILE]</translation>
    </message>
    <message>
        <source>нет файла класса: печати не проверяются</source>
        <translation>no class file: the seals are not checked</translation>
    </message>
</context>
</TS>
