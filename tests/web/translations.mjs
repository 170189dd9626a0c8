// Kalvor's texts in each language, from its translation files
// (ui/language/translations/kalvor_<language>.ts), for the page's tests:
// what the page or the program shows in `language` for the Slovak `text` of
// `context`; Slovak is the text itself, and a text with no finished
// translation is undefined.
import fs from "node:fs";

const translationFolder = new URL("../../ui/language/translations/", import.meta.url);
const translationsRead = new Map();
export function tr(language, context, text) {
  if (language === "sk") return text;
  if (!translationsRead.has(language)) {
    const xml = fs.readFileSync(new URL(`kalvor_${language}.ts`, translationFolder), "utf8");
    const decode = (escaped) => escaped.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"')
      .replace(/&apos;/g, "'").replace(/&amp;/g, "&");
    const table = new Map();
    for (const [, name, messages] of xml.matchAll(/<context>\s*<name>([^<]*)<\/name>([\s\S]*?)<\/context>/g))
      for (const [, source, translation] of messages.matchAll(
        /<source>([^<]*)<\/source>(?:\s*<(?:extra|translator)?comment>[^<]*<\/(?:extra|translator)?comment>)*\s*<translation>([^<]*)<\/translation>/g))
        table.set(`${name}\n${decode(source)}`, decode(translation));
    translationsRead.set(language, table);
  }
  return translationsRead.get(language).get(`${context}\n${text}`);
}

// Tesseract's name of each language, for OCR of the program's windows.
export const ocrLanguages = { sk: "slk", hu: "hun", uk: "ukr", cs: "ces", en: "eng" };
