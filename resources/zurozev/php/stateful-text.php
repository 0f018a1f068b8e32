<?php
// posted_text and page_text of a page in a stateful character set: posted text comes in as
// UTF-8 and goes back with page_text (text that does not convert counts as empty). The page
// writes the iconv call of its own character set at the start of posted-text-end and
// page-text-end.
//@ posted-text
function posted_text($name)
{
   if (!isset($_POST[$name]) || !is_string($_POST[$name])) {
      return '';
   }
   //@ posted-text-end
   return $text === false ? '' : str_replace(chr(02), ' ', $text);
}

function page_text($text)
{
   //@ page-text-end
   return $text === false ? '' : $text;
}
