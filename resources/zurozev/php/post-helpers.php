<?php
// The post handler's helpers. posted_text: a posted value as text; anything else (missing, an
// array) counts as empty, and the record separator becomes a blank (stateful-text.php holds the
// form for a stateful page). cut_text: the first characters of a text; the page writes the
// pattern of one character of its code page between cut-text-split and cut-text-end, and leaves
// cut-text-single-byte out where a character can take more than one byte. No character takes
// more than ten bytes (a reference such as "&#1114111;"): splitting only that much keeps the
// memory of a very long post bounded.
//
// captcha_verify_url: the verification address comes from the server's PHP configuration when
// it names one (get_cfg_var reads php.ini and -d only, never anything a request can set).
//@ posted-text
function posted_text($name)
{
   return isset($_POST[$name]) && is_string($_POST[$name]) ? str_replace(chr(02), ' ', $_POST[$name]) : '';
}
//@ cut-text

function cut_text($text, $length)
{
   if (strlen($text) <= $length) {
      return $text;
   }
   //@ cut-text-single-byte
   if (strpos($text, '&#') === false) {
      return substr($text, 0, $length);
   }
   //@ cut-text-split
   $text = substr($text, 0, 10 * $length);
   //@ cut-text-end
   return implode('', array_slice($characters[0], 0, $length));
}
//@ captcha-verify
function captcha_verify_url($setting, $default)
{
   $url = get_cfg_var($setting);
   return is_string($url) && $url !== '' ? $url : $default;
}

function captcha_verify($url, $secret, $response)
{
   $fields = http_build_query(array('secret' => $secret, 'response' => $response));
   if (function_exists('curl_exec')) {
      $curl = curl_init($url);
      curl_setopt($curl, CURLOPT_POST, true);
      curl_setopt($curl, CURLOPT_POSTFIELDS, $fields);
      curl_setopt($curl, CURLOPT_RETURNTRANSFER, true);
      curl_setopt($curl, CURLOPT_CONNECTTIMEOUT, 10);
      curl_setopt($curl, CURLOPT_TIMEOUT, 20);
      $answer = curl_exec($curl);
      curl_close($curl);
   } else {
      // Posted as well, so the secret never stands in an address that logs keep.
      $context = stream_context_create(array('http' => array(
         'method' => 'POST',
         'header' => "Content-Type: application/x-www-form-urlencoded\r\n",
         'content' => $fields,
         'timeout' => 20)));
      $answer = @file_get_contents($url, false, $context);
   }
   return is_string($answer) ? json_decode($answer, true) : null;
}
